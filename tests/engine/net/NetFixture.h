#pragma once
// A loopback content server over a temp folder, a client, and a bounded pump loop.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/support/ContentServer.h"
#include "tests/support/TempFolder.h"

namespace eng::test {

using quor::test::ContentRule;
using quor::test::ContentServer;

using quor::test::TempFolder;

// Pseudo-random bytes, so that a shifted or spliced copy never matches by accident.
inline std::string MakeBytes(std::size_t size, std::uint32_t seed = 1) {
  std::string bytes(size, '\0');
  std::uint32_t state = seed * 2654435761u + 1;
  for (char& c : bytes) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class NetTest : public ::testing::Test {
 protected:
  // Generous: a pump loop ends far sooner unless something is broken.
  static constexpr int kMaxPumps = 20000;

  NetTest() : content_("quor-net-content"), downloads_("quor-net-downloads"), server_(content_.path()) {}
  void SetUp() override { ASSERT_TRUE(server_.Start()); }

  std::string Publish(const std::string& path, const std::string& bytes) {
    WriteFile(content_.path() / path, bytes);
    return server_.Url(path);
  }
  std::string Target(const std::string& name) const { return (downloads_.path() / name).string(); }

  // Pumps, yielding a moment each time, until the condition holds or the guard runs out.
  bool PumpUntil(const std::function<bool()>& condition, HttpClient* client = nullptr) {
    HttpClient& pumped = client ? *client : client_;
    for (int i = 0; i < kMaxPumps; ++i) {
      if (condition()) return true;
      pumped.Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }
  bool Finish(const HttpRequestHandle& request) {
    return PumpUntil([&] { return request->IsDone(); });
  }

  TempFolder content_;
  TempFolder downloads_;
  ContentServer server_;
  HttpClient client_;
};

}  // namespace eng::test
