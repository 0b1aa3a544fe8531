/*
 * Gives file addresses and network transfers one kind of request, polled with isDone and settled
 * by Finish. Start reads a file address at once or hands the address to the HTTP client; Finish
 * takes over the answer and converts audio and textures. An empty error_ means good so far, and
 * conversion happens only then. A download's content stays on disk until data() is called, at the
 * path given by SetDownloaded.
 */
#include "reskit/KitRequest.h"

#include "engine/audio/AudioClip.h"
#include "engine/kernel/Log.h"
#include "engine/render/Texture.h"
#include "reskit/KitFiles.h"

namespace Vantrel {

std::shared_ptr<KitRequest> KitRequest::Start(eng::HttpClient& client, std::string url, Options options) {
  std::shared_ptr<KitRequest> request(new KitRequest(std::move(url), std::move(options)));
  if (KitFiles::IsFileAddress(request->url_)) {
    // The read blocks, and http_ stays null, which is how the other methods tell a file request
    // from a transfer.
    request->ReadFile();
    return request;
  }
  switch (request->options_.receiver) {
    case Receiver::Download:
      request->http_ =
          client.Download(request->url_, request->options_.downloadFile, true, request->options_.http);
      break;
    case Receiver::Audio:
      request->http_ =
          client.Download(request->url_, request->options_.audioFile, false, request->options_.http);
      break;
    case Receiver::Memory:
    case Receiver::Texture:
      request->http_ = client.Get(request->url_, request->options_.http);
      break;
  }
  return request;
}

std::shared_ptr<KitRequest> KitRequest::Failed(std::string url, std::string error) {
  std::shared_ptr<KitRequest> request(new KitRequest(std::move(url), {}));
  // Both flags are set so that pollers see a request that has ended and Finish returns at once,
  // leaving the error as given.
  request->fileDone_ = true;
  request->finished_ = true;
  request->error_ = std::move(error);
  return request;
}

void KitRequest::ReadFile() {
  fileDone_ = true;
  const std::string path = KitFiles::PathFromAddress(url_);
  if (options_.receiver == Receiver::Audio) {
    // Music streams from its file: nothing to read now.
    if (!KitFiles::Exists(path)) error_ = "cannot open " + path + ": no such file";
    return;
  }
  std::string reason;
  if (std::optional<std::string> bytes = KitFiles::ReadAll(path, reason)) {
    body_ = std::move(*bytes);
    bodyRead_ = true;
  } else {
    error_ = std::move(reason);
  }
}

bool KitRequest::isDone() const {
  // A request without a transfer counts as done, so nobody waits on it for ever.
  return fileDone_ || !http_ || http_->IsDone();
}

float KitRequest::progress() const {
  if (http_) return http_->Progress();
  return fileDone_ && error_.empty() ? 1.0f : 0.0f;
}

bool KitRequest::hasReceivedBytes() const {
  // A file request answers true even when it failed or the file is empty, which keeps the stall
  // watchdog from restarting it.
  return http_ ? http_->BytesReceived() > 0 || http_->Progress() > 0 : fileDone_;
}

const std::string& KitRequest::data() {
  // The file is read on the first call and kept in body_. Call this only after SetDownloaded:
  // bodyRead_ is set whatever happens, so an earlier call would fix the body as empty.
  if (!bodyRead_ && options_.receiver == Receiver::Download && error_.empty() && !downloadedFile_.empty()) {
    std::string reason;
    if (std::optional<std::string> bytes = KitFiles::ReadAll(downloadedFile_, reason))
      body_ = std::move(*bytes);
    else
      eng::Log::Error("(ResmgrNative) cannot read the finished download: " + reason);
  }
  bodyRead_ = true;
  return body_;
}

std::string KitRequest::text() const {
  return options_.receiver == Receiver::Download ? std::string() : body_;
}

void KitRequest::SetDownloaded(std::string file, std::int64_t size, std::string digest) {
  downloadedFile_ = std::move(file);
  downloadedSize_ = size;
  downloadedDigest_ = std::move(digest);
}

void KitRequest::Finish() {
  // A call made too early changes nothing and can be repeated; after the first real one the result
  // is settled.
  if (finished_ || !isDone()) return;
  finished_ = true;
  if (http_) {
    responseCode_ = http_->ResponseCode();
    if (!http_->Succeeded()) {
      // An earlier error wins over the transfer's own. The fallback text matters because an empty
      // error_ would count as success.
      if (error_.empty()) error_ = http_->Error().empty() ? "request failed" : http_->Error();
    } else if (options_.receiver != Receiver::Download && options_.receiver != Receiver::Audio) {
      body_ = http_->Body();
      bodyRead_ = true;
    }
  }
  if (error_.empty()) Convert();
}

void KitRequest::Convert() {
  if (options_.receiver == Receiver::Audio) {
    // A transferred song was written to audioFile; a file address is played from where it lies.
    const std::string path = http_ ? options_.audioFile : KitFiles::PathFromAddress(url_);
    clip_ = eng::AudioClip::Load(path, eng::ClipLoad::Stream);
  } else if (options_.receiver == Receiver::Texture) {
    if (options_.decodeTexture) {
      const std::string name = url_.substr(url_.find_last_of('/') + 1);
      // An address ending in "img/cover.png" names the texture "cover"; a name without a dot is
      // kept whole.
      texture_ = options_.decodeTexture(body_, name.substr(0, name.find_last_of('.')));
    } else {
      eng::Log::Error("(ResmgrNative) no texture decoder is installed for " + url_);
    }
  }
}

void KitRequest::Fail(std::string error) {
  // Replaces any earlier reason and drops converted results, so a failed request holds no clip or
  // texture.
  error_ = std::move(error);
  clip_.reset();
  texture_.reset();
}

void KitRequest::Abort() {
  if (http_ && !http_->IsDone()) http_->Abort();
}

}  // namespace Vantrel
