#pragma once
// HTTP GET on curl's multi interface. Nothing happens between calls to Pump(): the frame loop calls it,
// and requests change state only inside it, on the main thread. Nothing in here blocks.
#include <memory>
#include <string>

#include "engine/kernel/PendingWork.h"
#include "engine/net/HttpOptions.h"
#include "engine/net/HttpRequest.h"

namespace eng {

class HttpClient {
 public:
  HttpClient();
  // Aborts every request still running.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The body to memory (HttpRequest::Body).
  HttpRequestHandle Get(const std::string& url, const HttpOptions& options = {});
  // The body to a file. Resuming keeps the file's bytes and asks for the rest with "Range: bytes=N-";
  // otherwise the file is emptied first. Folders are created as needed.
  HttpRequestHandle Download(const std::string& url, const std::string& path, bool resume,
                             const HttpOptions& options = {});

  // Moves every transfer on as far as it can without waiting and finishes those that ended.
  void Pump();
  int RunningCount() const;

 private:
  friend class HttpRequest;
  struct Impl;

  HttpRequestHandle Start(const std::string& url, const std::string& path, bool toFile, bool resume,
                          const HttpOptions& options);
  void Cancel(HttpRequest& request);

  std::unique_ptr<Impl> impl_;
  // Running transfers pace headless frames in real time.
  PendingWorkSource pending_;
};

}  // namespace eng
