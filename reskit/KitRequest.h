#pragma once
// One read of the kit's queue as its requester sees it: an address fetched over HTTP, or a shipped
// or cached file read from disk ("file://" addresses), with its answer converted for the receiver
// chosen when it started (bytes and text, a file in the cache, an audio clip or a texture).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"

namespace eng {
class AudioClip;
class Texture;
}  // namespace eng

namespace Vantrel {

using TextureDecoder =
    std::function<std::shared_ptr<eng::Texture>(std::string_view bytes, const std::string& name)>;

class KitRequest {
 public:
  enum class Receiver { Memory, Download, Audio, Texture };

  struct Options {
    Receiver receiver = Receiver::Memory;
    // Download: the file the body streams into (resumed from what it holds).
    std::string downloadFile;
    // Audio over HTTP: where the clip's file is kept, since music streams from a file.
    std::string audioFile;
    eng::HttpOptions http;
    TextureDecoder decodeTexture;
  };

  // Starts at once: a file address is read now and is done when this returns.
  static std::shared_ptr<KitRequest> Start(eng::HttpClient& client, std::string url, Options options);
  // A request that failed before it started (an unsafe path, say).
  static std::shared_ptr<KitRequest> Failed(std::string url, std::string error);

  const std::string& url() const { return url_; }
  bool isDone() const;
  // 0..1; bytes kept from an earlier attempt of a download count as received.
  float progress() const;
  // Any body byte arrived: the transfer is alive even when its length is unknown.
  bool hasReceivedBytes() const;
  // "" while none. HTTP errors carry the status line ("HTTP/1.1 404 Not Found").
  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }
  bool isHttpError() const { return failed() && responseCode_ >= 400; }
  bool isNetworkError() const { return failed() && responseCode_ < 400; }
  long responseCode() const { return responseCode_; }

  // Memory: the body. Download: the finished file, read on first use (empty when it failed).
  const std::string& data();
  // Memory only; a download's text is always empty.
  std::string text() const;
  std::shared_ptr<eng::AudioClip> audioClip() const { return clip_; }
  std::shared_ptr<eng::Texture> texture() const { return texture_; }

  Receiver receiver() const { return options_.receiver; }
  // The HTTP side while running, for the download receiver (null for file reads).
  const eng::HttpRequestHandle& http() const { return http_; }
  // What a download made of the answer; set by its receiver at completion.
  void SetDownloaded(std::string file, std::int64_t size, std::string digest);
  std::int64_t downloadedSize() const { return downloadedSize_; }
  const std::string& downloadedDigest() const { return downloadedDigest_; }

  // Takes the HTTP side's answer and converts it for the receiver; once, when done.
  void Finish();
  void Fail(std::string error);
  // Stops a running transfer; done with the abort error.
  void Abort();

 private:
  KitRequest(std::string url, Options options) : url_(std::move(url)), options_(std::move(options)) {}
  void ReadFile();
  void Convert();

  std::string url_;
  Options options_;
  eng::HttpRequestHandle http_;
  bool fileDone_ = false;
  bool finished_ = false;
  std::string error_;
  long responseCode_ = 0;
  std::string body_;
  bool bodyRead_ = false;
  std::string downloadedFile_;
  std::int64_t downloadedSize_ = 0;
  std::string downloadedDigest_;
  std::shared_ptr<eng::AudioClip> clip_;
  std::shared_ptr<eng::Texture> texture_;
};

using KitRequestPtr = std::shared_ptr<KitRequest>;

}  // namespace Vantrel
