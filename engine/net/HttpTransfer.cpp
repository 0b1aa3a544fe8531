/*
 * Carries one request through curl: an easy handle, the request that takes the answers and, for a
 * download, the file sink. Configure registers this object as curl's callback target. Header lines
 * then arrive in ReadHeaderLine and body pieces in ReceiveBody, which has BeginBody judge the
 * answer before the first piece is stored. A callback that finds a problem records it with Stop
 * and makes curl end the transfer. Complete or Abort turns the outcome into the request's result
 * and lets go of the sink.
 */
#include "engine/net/HttpTransfer.h"

#include <exception>
#include <string_view>

namespace eng {

namespace {

constexpr const char* kUserAgent = "quor";
constexpr const char* kWebProtocols = "http,https";
// Loopback never goes through a proxy, whatever the environment says.
constexpr const char* kNoProxyHosts = "127.0.0.1,localhost,::1";
constexpr long kMaxRedirects = 5;
// Fewer, larger writes for big files.
constexpr long kReceiveBufferBytes = 200 * 1024;

// The prefix must be given in lower case, since the letters of text alone are folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (a != prefix[i]) return false;
  }
  return true;
}

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
    line.remove_suffix(1);
  return line;
}

}  // namespace

std::unique_ptr<HttpTransfer> HttpTransfer::Create(HttpRequestHandle request,
                                                   std::unique_ptr<HttpFileSink> sink,
                                                   const HttpOptions& options, std::string& error) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = "cannot create a curl handle";
    return nullptr;
  }
  std::unique_ptr<HttpTransfer> transfer(new HttpTransfer(std::move(request), std::move(sink), curl));
  // If an option is refused, returning destroys the transfer, which cleans up the curl handle.
  if (!transfer->Configure(options)) {
    error = "cannot set up the request";
    return nullptr;
  }
  return transfer;
}

HttpTransfer::HttpTransfer(HttpRequestHandle request, std::unique_ptr<HttpFileSink> sink, CURL* curl)
    : request_(std::move(request)), sink_(std::move(sink)), curl_(curl) {}

HttpTransfer::~HttpTransfer() {
  curl_easy_cleanup(curl_);
}

bool HttpTransfer::Configure(const HttpOptions& options) {
  bool ok = true;
  // After the first refused option ok stays false and the remaining ones are skipped.
  auto set = [&](CURLoption option, auto value) {
    ok = ok && curl_easy_setopt(curl_, option, value) == CURLE_OK;
  };
  set(CURLOPT_URL, request_->Url().c_str());
  set(CURLOPT_PROTOCOLS_STR, kWebProtocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_NOPROXY, kNoProxyHosts);
  set(CURLOPT_USERAGENT, kUserAgent);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  set(CURLOPT_ERRORBUFFER, errorBuffer_);
  set(CURLOPT_PRIVATE, static_cast<void*>(this));
  set(CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
  set(CURLOPT_HEADERDATA, static_cast<void*>(this));
  set(CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(this));
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  set(CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(options.lowSpeedLimit));
  set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedTime.count()));
  // With 500 bytes in the file the range becomes "500-": everything from byte 500 on, counted from
  // 0.
  if (sink_ && sink_->Resuming()) {
    // Sent also for 0, so that every resumable download asks the same way.
    range_ = std::to_string(sink_->Offset()) + "-";
    set(CURLOPT_RANGE, range_.c_str());
  }
  return ok;
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  static_cast<HttpTransfer*>(self)->ReadHeaderLine(std::string_view(data, size * count));
  // Returning another count would make curl end the transfer, so lines of no interest are accepted
  // too.
  return size * count;
}

void HttpTransfer::ReadHeaderLine(std::string_view line) {
  line = TrimLineEnd(line);
  if (StartsWithNoCase(line, "http/")) {
    // A new answer begins (after a redirect, say): forget what the last one said.
    statusLine_ = std::string(line);
    // Otherwise Judge could match a range from an earlier answer against this one's status.
    contentRange_.clear();
  } else if (StartsWithNoCase(line, "content-range:")) {
    std::string_view value = line.substr(std::string_view("content-range:").size());
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    contentRange_ = std::string(value);
  } else if (line.empty()) {
    // The empty line ends the headers, so the code is published here even when no body follows.
    long code = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &code);
    request_->responseCode_ = code;
  }
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  return static_cast<HttpTransfer*>(self)->ReceiveBody(data, size * count);
}

std::size_t HttpTransfer::ReceiveBody(const char* data, std::size_t bytes) {
  // Anything but the byte count makes curl end the transfer with a write error.
  constexpr std::size_t kStop = 0;
  // The answer is judged at the first body piece, when its status line and headers have been read.
  if (!bodyBegun_ && !BeginBody()) return kStop;
  if (sink_) {
    std::string error;
    if (!sink_->Write(data, bytes, error)) {
      Stop(HttpResult::FileError, std::move(error));
      return kStop;
    }
  } else {
    try {
      request_->body_.append(data, bytes);
    } catch (const std::exception& e) {
      // An exception must not unwind through curl's C frames.
      Stop(HttpResult::TransferError, std::string("cannot keep the body: ") + e.what());
      return kStop;
    }
  }
  // Counted after the bytes are stored, so a failed write does not raise the progress.
  request_->bytesReceived_ += bytes;
  return bytes;
}

bool HttpTransfer::BeginBody() {
  bodyBegun_ = true;
  long code = 0;
  curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &code);
  request_->responseCode_ = code;
  const std::string status = statusLine_.empty() ? "HTTP " + std::to_string(code) : statusLine_;
  // Tested before the sink is touched, because an error page must not replace or extend a partial
  // file. A 416 to a range request ends here as well.
  if (code >= 400) {
    Stop(HttpResult::HttpError, status);
    return false;
  }
  if (code < 200 || code >= 300) {
    Stop(HttpResult::TransferError, "unexpected answer: " + status);
    return false;
  }
  if (sink_) {
    switch (sink_->Judge(code, contentRange_)) {
      case HttpFileSink::Fit::Mismatch:
        Stop(HttpResult::TransferError, "answer \"" + status + "\" with range \"" + contentRange_ +
                                            "\" does not continue at byte " +
                                            std::to_string(sink_->Offset()));
        return false;
      case HttpFileSink::Fit::WholeBody: {
        std::string error;
        // A server that ignores the range answers 200 with the full file; the kept bytes are
        // dropped and progress counts from 0.
        if (!sink_->StartOver(error)) {
          Stop(HttpResult::FileError, std::move(error));
          return false;
        }
        request_->resumedFrom_ = 0;
        break;
      }
      case HttpFileSink::Fit::Continues:
        request_->resumedFrom_ = sink_->Offset();
        break;
    }
  } else if (code == 206) {
    Stop(HttpResult::TransferError, "partial answer to a request without a range");
    return false;
  }
  // curl reports -1 when the answer gives no length. For a 206 this is the length of the part
  // sent, not of the whole file.
  curl_off_t length = -1;
  curl_easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  request_->contentLength_ = length;
  return true;
}

void HttpTransfer::Stop(HttpResult result, std::string error) {
  stopResult_ = result;
  stopError_ = std::move(error);
}

void HttpTransfer::Complete(CURLcode code) {
  HttpRequest& request = *request_;
  // Comes before curl's own code, which says no more than "write error" when a callback stopped
  // the transfer. After a 404 with a body, the request thus gets the server's status line.
  if (stopResult_ != HttpResult::Running) {
    request.Fail(stopResult_, stopError_);
  } else if (code != CURLE_OK) {
    request.Fail(HttpResult::TransferError,
                 errorBuffer_[0] ? std::string(errorBuffer_) : curl_easy_strerror(code));
  } else if (!bodyBegun_ && !BeginBody()) {
    // An answer without a body reaches Complete unjudged, so the condition above calls BeginBody;
    // an empty 404 fails here just like one with a page.
    request.Fail(stopResult_, stopError_);
  } else {
    std::string error;
    // The last bytes can still fail on closing, so success waits for Close, which also produces
    // the digest.
    if (sink_ && !sink_->Close(error)) {
      request.Fail(HttpResult::FileError, std::move(error));
    } else {
      if (sink_) request.fileDigest_ = sink_->Digest();
      request.result_ = HttpResult::Succeeded;
    }
  }
  // Closes the file on the failure paths too; what was written stays for a later resume.
  sink_.reset();
}

void HttpTransfer::Abort() {
  // The file is closed before the request reads as done, so the caller can open it again at once.
  sink_.reset();
  request_->Fail(HttpResult::Aborted, "aborted");
}

}  // namespace eng
