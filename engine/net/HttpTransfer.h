#pragma once
// One curl easy handle and the request it fills. Lives inside HttpClient; curl calls into it only from
// curl_multi_perform, that is from HttpClient::Pump on the main thread.
#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/net/HttpFileSink.h"
#include "engine/net/HttpOptions.h"
#include "engine/net/HttpRequest.h"

namespace eng {

class HttpTransfer {
 public:
  // Null (with the reason in error) when curl cannot set it up.
  static std::unique_ptr<HttpTransfer> Create(HttpRequestHandle request, std::unique_ptr<HttpFileSink> sink,
                                              const HttpOptions& options, std::string& error);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  CURL* Handle() const { return curl_; }
  HttpRequest& Request() const { return *request_; }

  // curl reported the transfer done with this code.
  void Complete(CURLcode code);
  void Abort();

 private:
  HttpTransfer(HttpRequestHandle request, std::unique_ptr<HttpFileSink> sink, CURL* curl);
  bool Configure(const HttpOptions& options);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  void ReadHeaderLine(std::string_view line);
  std::size_t ReceiveBody(const char* data, std::size_t bytes);
  // Judges the final answer once, at its first body byte or at completion for an empty body.
  bool BeginBody();
  void Stop(HttpResult result, std::string error);

  HttpRequestHandle request_;
  std::unique_ptr<HttpFileSink> sink_;
  CURL* curl_;
  std::string range_;
  std::string statusLine_;
  std::string contentRange_;
  bool bodyBegun_ = false;
  // Set when a callback stopped the transfer; it explains the write error curl then reports.
  HttpResult stopResult_ = HttpResult::Running;
  std::string stopError_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace eng
