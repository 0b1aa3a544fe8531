/*
 * Runs GET requests to memory or to a file on one curl multi handle. Start checks the address,
 * opens the file if there is one, wraps both in an HttpTransfer and adds its handle to curl. Pump
 * then drives the transfers and completes those curl reports as done. The transfers map, keyed by
 * the request's address, is the list of what is running; Detach takes entries out for Pump, Cancel
 * and the destructor alike.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <string_view>
#include <unordered_map>

#include "engine/kernel/Log.h"
#include "engine/net/HttpFileSink.h"
#include "engine/net/HttpTransfer.h"

namespace eng {

namespace {

bool InitCurlOnce() {
  // curl's global setup must come before its other calls. The static local runs it once per
  // process, and later clients get the stored result.
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

bool HasWebScheme(std::string_view url) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (url.size() <= scheme.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < scheme.size() && same; ++i) {
      const char c = url[i] >= 'A' && url[i] <= 'Z' ? static_cast<char>(url[i] - 'A' + 'a') : url[i];
      same = c == scheme[i];
    }
    if (same) return true;
  }
  return false;
}

// Empty when the address can be fetched, else why not.
std::string CheckUrl(const std::string& url) {
  if (!HasWebScheme(url)) return "only http:// and https:// addresses are fetched: \"" + url + "\"";
  CURLU* parsed = curl_url();
  const CURLUcode code = parsed ? curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) : CURLUE_OUT_OF_MEMORY;
  curl_url_cleanup(parsed);
  if (code != CURLUE_OK) return "bad address \"" + url + "\": " + curl_url_strerror(code);
  return {};
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::unordered_map<const HttpRequest*, std::unique_ptr<HttpTransfer>> transfers;

  // Takes the transfer out of curl and out of the client; the request keeps its answers.
  std::unique_ptr<HttpTransfer> Detach(const HttpRequest& request) {
    auto found = transfers.find(&request);
    if (found == transfers.end()) return nullptr;
    std::unique_ptr<HttpTransfer> transfer = std::move(found->second);
    transfers.erase(found);
    // The easy handle has to leave the multi handle before the transfer is destroyed and cleans it
    // up.
    curl_multi_remove_handle(multi, transfer->Handle());
    // With client_ cleared, a later Abort on the request does not reach back into a client that
    // may be gone by then.
    transfer->Request().client_ = nullptr;
    return transfer;
  }
};

HttpClient::HttpClient()
    : impl_(std::make_unique<Impl>()), pending_([this] { return RunningCount() > 0; }) {
  if (!InitCurlOnce()) Log::Error("HttpClient: curl could not be initialised");
  impl_->multi = curl_multi_init();
  if (!impl_->multi) Log::Error("HttpClient: cannot create a curl multi handle");
}

HttpClient::~HttpClient() {
  // begin() is read afresh each round because Detach erases the entry. The transfers go first,
  // since they must be removed from the multi handle before it is cleaned up.
  while (!impl_->transfers.empty()) {
    std::unique_ptr<HttpTransfer> transfer = impl_->Detach(*impl_->transfers.begin()->first);
    transfer->Abort();
  }
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpRequestHandle HttpClient::Get(const std::string& url, const HttpOptions& options) {
  return Start(url, std::string(), false, false, options);
}

HttpRequestHandle HttpClient::Download(const std::string& url, const std::string& path, bool resume,
                                       const HttpOptions& options) {
  return Start(url, path, true, resume, options);
}

HttpRequestHandle HttpClient::Start(const std::string& url, const std::string& path, bool toFile, bool resume,
                                    const HttpOptions& options) {
  HttpRequestHandle request(new HttpRequest(url, path));
  // A request that cannot start is still returned, already failed, so callers look at its result
  // and need no null check.
  if (std::string why = CheckUrl(url); !why.empty()) {
    request->Fail(HttpResult::BadUrl, std::move(why));
    return request;
  }
  std::unique_ptr<HttpFileSink> sink;
  if (toFile) {
    std::string error;
    sink = HttpFileSink::Open(path, resume, error);
    if (!sink) {
      request->Fail(HttpResult::FileError, std::move(error));
      return request;
    }
  }
  std::string error;
  std::unique_ptr<HttpTransfer> transfer = HttpTransfer::Create(request, std::move(sink), options, error);
  if (!transfer || !impl_->multi || curl_multi_add_handle(impl_->multi, transfer->Handle()) != CURLM_OK) {
    request->Fail(HttpResult::TransferError, error.empty() ? "cannot start the request" : error);
    return request;
  }
  request->client_ = this;
  impl_->transfers.emplace(request.get(), std::move(transfer));
  return request;
}

void HttpClient::Pump() {
  if (!impl_->multi || impl_->transfers.empty()) return;
  int running = 0;
  if (const CURLMcode code = curl_multi_perform(impl_->multi, &running); code != CURLM_OK) {
    Log::Error(std::string("HttpClient: ") + curl_multi_strerror(code));
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Copied out before Detach, because removing the easy handle from the multi handle invalidates
    // the message.
    const CURLcode result = message->data.result;
    char* owner = nullptr;
    // The private pointer is the HttpTransfer that Configure stored, which leads from curl's
    // handle back to the map entry.
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    const HttpRequest& request = reinterpret_cast<HttpTransfer*>(owner)->Request();
    std::unique_ptr<HttpTransfer> transfer = impl_->Detach(request);
    transfer->Complete(result);
  }
}

int HttpClient::RunningCount() const {
  return static_cast<int>(impl_->transfers.size());
}

void HttpClient::Cancel(HttpRequest& request) {
  if (std::unique_ptr<HttpTransfer> transfer = impl_->Detach(request)) transfer->Abort();
}

}  // namespace eng
