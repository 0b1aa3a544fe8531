/*
 * Reports a request's progress and ends it, by cancelling it in its client or by recording a
 * failure.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>

#include "engine/kernel/Log.h"
#include "engine/net/HttpClient.h"

namespace eng {

float HttpRequest::Progress() const {
  if (result_ == HttpResult::Succeeded) return 1.0f;
  if (contentLength_ < 0) return 0.0f;
  // With 400 bytes kept, 600 announced and 200 received, progress is 600 / 1000 = 0.6.
  const double total = static_cast<double>(resumedFrom_) + static_cast<double>(contentLength_);
  if (total <= 0) return 0.0f;
  const double have = static_cast<double>(resumedFrom_) + static_cast<double>(bytesReceived_);
  return static_cast<float>(std::min(1.0, have / total));
}

void HttpRequest::Abort() {
  // A request that is not done is always running in its client.
  if (!IsDone() && client_) client_->Cancel(*this);
}

void HttpRequest::Fail(HttpResult result, std::string error) {
  result_ = result;
  error_ = std::move(error);
  // An abort comes from this side, not from the server, so it is recorded without a warning.
  if (result != HttpResult::Aborted) Log::Warning("HTTP GET " + url_ + " failed: " + error_);
}

}  // namespace eng
