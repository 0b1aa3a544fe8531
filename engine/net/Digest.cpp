/*
 * Computes SHA-1 digests and converts bytes to and from hex and Base64 with OpenSSL's EVP
 * functions. The one-shot and file digests both feed a Sha1Hasher and take its Finish, and the hex
 * variants format those results. OpenSSL failures in the hasher are logged and not returned, while
 * an unreadable file or malformed Base64 gives the caller an empty result.
 */
#include "engine/net/Digest.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/kernel/Log.h"

namespace eng {

namespace {

constexpr std::size_t kFileChunkBytes = 64 * 1024;
constexpr std::string_view kHexDigits = "0123456789abcdef";

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// EVP_DecodeBlock accepts white space and misplaced padding, so the text is checked first.
bool IsStrictBase64(std::string_view text, std::size_t& padding) {
  // Empty text passes with padding 0. "QQ==" passes with padding 2, leaving two letters to check.
  if (text.size() % 4 != 0) return false;
  padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  // Padding stops counting at 2, so in "A===" the first '=' falls into this range and the text is
  // refused.
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    if (!IsBase64Letter(text[i])) return false;
  }
  return true;
}

}  // namespace

struct Sha1Hasher::Context {
  EVP_MD_CTX* md = nullptr;
};

Sha1Hasher::Sha1Hasher() : context_(std::make_unique<Context>()) {
  context_->md = EVP_MD_CTX_new();
  if (!context_->md || EVP_DigestInit_ex(context_->md, EVP_sha1(), nullptr) != 1) {
    Log::Error("Sha1Hasher: cannot set up the SHA-1 digest");
  }
}

Sha1Hasher::~Sha1Hasher() {
  EVP_MD_CTX_free(context_->md);
}

void Sha1Hasher::Update(std::string_view bytes) {
  // An empty view may carry a null data pointer, which is kept away from OpenSSL.
  if (bytes.empty()) return;
  if (EVP_DigestUpdate(context_->md, bytes.data(), bytes.size()) != 1) {
    Log::Error("Sha1Hasher: digest update failed");
  }
}

Sha1Digest Sha1Hasher::Finish() {
  Sha1Digest digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_->md, digest.data(), &length) != 1 || length != digest.size()) {
    Log::Error("Sha1Hasher: digest final failed");
  }
  // A finished context takes no more data until it is initialised again; this makes the hasher
  // ready for the next digest.
  EVP_DigestInit_ex(context_->md, EVP_sha1(), nullptr);
  return digest;
}

Sha1Digest Sha1(std::string_view bytes) {
  Sha1Hasher hasher;
  hasher.Update(bytes);
  return hasher.Finish();
}

std::optional<Sha1Digest> Sha1OfFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    Log::Warning("Sha1OfFile: cannot open " + path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  Sha1Hasher hasher;
  std::vector<char> chunk(kFileChunkBytes);
  std::size_t got = 0;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) hasher.Update({chunk.data(), got});
  // fread returns 0 both at the end of the file and on an error. ferror tells them apart and has
  // to be asked before the stream is closed.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    Log::Warning("Sha1OfFile: cannot read " + path);
    return std::nullopt;
  }
  return hasher.Finish();
}

std::string ToHex(const Sha1Digest& digest) {
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (std::uint8_t byte : digest) {
    // The high half goes first: 0x3a becomes "3" and then "a".
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 0x0f];
  }
  return hex;
}

std::string Sha1Hex(std::string_view bytes) {
  return ToHex(Sha1(bytes));
}

std::string Sha1HexOfFile(const std::string& path) {
  const auto digest = Sha1OfFile(path);
  return digest ? ToHex(*digest) : std::string();
}

std::string Base64Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  // The block encoder writes a terminating NUL after the text.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  // Each started group of 3 bytes becomes 4 characters: 5 bytes give 4 * ((5 + 2) / 3) = 8, and
  // the buffer holds 9 with the NUL. The returned count leaves the NUL out.
  const int written = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written));
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::size_t padding = 0;
  if (!IsStrictBase64(text, padding)) {
    Log::Warning("Base64Decode: not padded Base64 text (" + std::to_string(text.size()) + " characters)");
    return std::nullopt;
  }
  if (text.empty()) return std::string();
  std::vector<unsigned char> out(text.size() / 4 * 3);
  const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  // "QUI=" decodes to 3 bytes, the last one a zero that stands for the padding. The full count is
  // compared here, and the padding is cut off below, leaving the 2 bytes of "AB".
  if (written < 0 || static_cast<std::size_t>(written) != out.size()) {
    Log::Warning("Base64Decode: decoding failed");
    return std::nullopt;
  }
  // The block decoder counts padding as zero bytes.
  return std::string(reinterpret_cast<const char*>(out.data()), out.size() - padding);
}

}  // namespace eng
