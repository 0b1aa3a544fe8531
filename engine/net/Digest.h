#pragma once
// SHA-1 and Base64 for content checks: a file's digest in the version lists is Base64 of its raw SHA-1.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using Sha1Digest = std::array<std::uint8_t, 20>;

// Incremental SHA-1, for data that arrives in pieces.
class Sha1Hasher {
 public:
  Sha1Hasher();
  ~Sha1Hasher();
  Sha1Hasher(const Sha1Hasher&) = delete;
  Sha1Hasher& operator=(const Sha1Hasher&) = delete;

  void Update(std::string_view bytes);
  // Ends the digest; the hasher starts over afterwards.
  Sha1Digest Finish();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

Sha1Digest Sha1(std::string_view bytes);
// Reads the file in pieces; nullopt (logged) when it cannot be read.
std::optional<Sha1Digest> Sha1OfFile(const std::string& path);

std::string ToHex(const Sha1Digest& digest);
std::string Sha1Hex(std::string_view bytes);
// "" (logged) when the file cannot be read.
std::string Sha1HexOfFile(const std::string& path);

// Standard alphabet with padding.
std::string Base64Encode(std::string_view bytes);
inline std::string Base64Encode(const Sha1Digest& digest) {
  return Base64Encode(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}
// Strict: padded, no white space, no other characters; nullopt (logged) otherwise.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace eng
