#pragma once
// One GET request of an HttpClient. The client changes it only inside Pump (or Abort), on the main
// thread, so its answers hold still between pumps.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/Digest.h"

namespace eng {

class HttpClient;

enum class HttpResult {
  Running,
  Succeeded,
  HttpError,      // the server answered a status of 400 or more; ResponseCode() has it
  TransferError,  // connection, timeout, low speed, cut body, or an answer that does not fit the request
  FileError,      // the target file could not be opened or written
  BadUrl,         // rejected before anything was sent
  Aborted,
};

class HttpRequest {
 public:
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& Url() const { return url_; }
  bool IsDone() const { return result_ != HttpResult::Running; }
  bool Succeeded() const { return result_ == HttpResult::Succeeded; }
  HttpResult Result() const { return result_; }
  // Empty unless the request failed; for HTTP errors the server's status line.
  const std::string& Error() const { return error_; }
  // 0 until the response headers arrive.
  long ResponseCode() const { return responseCode_; }
  // 0..1 over the whole file: bytes kept from an earlier attempt count as received. 1 once succeeded;
  // 0 while the length is unknown.
  float Progress() const;
  // Body bytes received by this request (not counting bytes kept from an earlier attempt).
  std::uint64_t BytesReceived() const { return bytesReceived_; }
  // Content-Length of this answer, -1 while unknown.
  std::int64_t ContentLength() const { return contentLength_; }
  // File target: bytes that were in the file already and that the server's 206 answer continued.
  std::uint64_t ResumedFrom() const { return resumedFrom_; }
  // Memory target: the body (bytes), complete once succeeded.
  const std::string& Body() const { return body_; }
  // File target: the file written; empty for a memory target.
  const std::string& FilePath() const { return filePath_; }
  // File target, once succeeded: the SHA-1 of the whole file, taken while it was written.
  const std::optional<Sha1Digest>& FileDigest() const { return fileDigest_; }

  // Stops the transfer at once: no further progress, done with the error "aborted". A file target keeps
  // what it has, so a later request can resume. Does nothing once done.
  void Abort();

 private:
  friend class HttpClient;
  friend class HttpTransfer;

  HttpRequest(std::string url, std::string filePath) : url_(std::move(url)), filePath_(std::move(filePath)) {}
  void Fail(HttpResult result, std::string error);

  std::string url_;
  std::string filePath_;
  HttpClient* client_ = nullptr;  // set while the client runs it
  HttpResult result_ = HttpResult::Running;
  std::string error_;
  long responseCode_ = 0;
  std::uint64_t bytesReceived_ = 0;
  std::int64_t contentLength_ = -1;
  std::uint64_t resumedFrom_ = 0;
  std::string body_;
  std::optional<Sha1Digest> fileDigest_;
};

using HttpRequestHandle = std::shared_ptr<HttpRequest>;

}  // namespace eng
