/*
 * Measures a running download and decides what becomes of its temporary file. The constructor
 * counts bytes left by an earlier attempt, Observe follows the transfer, and Complete either
 * promotes the file or, after a failure, looks after the part a resume can use. Complete belongs
 * after the end of the transfer, since its checks compare the whole file on disk.
 */
#include "reskit/DownloadTaskHandler.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "Debuger/GameLog.h"
#include "engine/kernel/Log.h"
#include "engine/net/Digest.h"
#include "reskit/KitConst.h"
#include "reskit/KitFiles.h"

namespace Vantrel {
namespace {

constexpr double kSpeedWindowSeconds = 1.0;
constexpr float kToastSeconds = 2.0f;
constexpr std::string_view kDiskFullKey = "disk_full";
constexpr std::string_view kDiskFullText = "The phone is full of storage space";

}  // namespace

DownloadTaskHandler::DownloadTaskHandler(std::string target, DownloadCheck check)
    : mPath(std::move(target)), check_(std::move(check)) {
  const std::int64_t kept = KitFiles::SizeOf(TempPath());
  // SizeOf gives -1 when there is no file, which would wrap to a huge unsigned count, so it
  // becomes 0.
  mLocalFileSize = CurFileSize = kept > 0 ? static_cast<std::uint64_t>(kept) : 0;
}

std::string DownloadTaskHandler::TempPath() const {
  return mPath + std::string(KitConst::TEMP_SUFFIX);
}

float DownloadTaskHandler::DownloadProgress() const {
  return TotalFileSize == 0 ? 0.0f : static_cast<float>(static_cast<double>(CurFileSize) / TotalFileSize);
}

bool DownloadTaskHandler::Observe(const KitRequest& request, double now) {
  const eng::HttpRequestHandle& http = request.http();
  // A request without a transfer has nothing to measure and is allowed to go on.
  if (!http) return true;
  if (!lengthSeen_ && http->ContentLength() >= 0) {
    lengthSeen_ = true;
    const auto length = static_cast<std::uint64_t>(http->ContentLength());
    GameLog::Debug("(ResmgrNative)Total File Size  " + std::to_string(length) + "  " +
                   std::to_string(mLocalFileSize) + " " + std::to_string(length));
    // The announced length covers only this answer: with 400 bytes kept and 600 announced, the
    // total is 1000.
    TotalFileSize = length + http->ResumedFrom();
    LastTime = now;
    // The speed is measured from the bytes already on disk, so a resumed part does not show up as
    // a burst.
    LastDataSize = static_cast<double>(CurFileSize);
    if (StartDownloadEvent) StartDownloadEvent();
  }
  CurFileSize = http->ResumedFrom() + http->BytesReceived();
  if (now - LastTime >= kSpeedWindowSeconds) {
    // Averaged over the real time passed: going from 300000 to 500000 bytes in 2 seconds gives
    // 100000 bytes per second.
    DownloadSpeed = static_cast<float>((static_cast<double>(CurFileSize) - LastDataSize) / (now - LastTime));
    LastTime = now;
    LastDataSize = static_cast<double>(CurFileSize);
  }
  // With a listed size of 1000, byte 1000 still passes and byte 1001 stops the transfer; a
  // negative size sets no limit.
  return check_.size < 0 || CurFileSize <= static_cast<std::uint64_t>(check_.size);
}

void DownloadTaskHandler::Complete(KitRequest& request, const KitSinks& sinks) {
  Clean();
  const eng::HttpRequestHandle& http = request.http();
  if (!request.failed()) {
    Promote(request);
    return;
  }
  // Failures other than the two handled below leave the temporary file as it is, so the next
  // attempt can resume.
  if (!http) return;
  if (http->Result() == eng::HttpResult::FileError) {
    KeepGoodPart(request, sinks);
  } else if (http->Result() == eng::HttpResult::TransferError && http->ResponseCode() == 206 &&
             http->ResumedFrom() == 0 && http->BytesReceived() == 0) {
    // The server continued at another byte than the file ends at: start the next attempt from zero
    // rather than fail the same way for ever.
    CleanTemp();
  }
}

// The size tests come before the digest and the rename comes last, so a download that fails any of
// them leaves the old target untouched. A file with wrong content is deleted, because a resume
// would only append to wrong bytes.
void DownloadTaskHandler::Promote(KitRequest& request) {
  const std::string temp = TempPath();
  const std::int64_t size = KitFiles::SizeOf(temp);
  if (size < 0) {
    GameLog::Debug("(DownTaskHandler) Download Failure " + temp);
    request.Fail("(DownTaskHandler) Download Failure " + temp);
    return;
  }
  const eng::HttpRequestHandle& http = request.http();
  // The resumed and announced bytes must add up to the file: 400 and 600 need 1000 on disk, and
  // 990 is thrown away. Without an announced length this test is skipped.
  if (http && http->ContentLength() >= 0 &&
      static_cast<std::uint64_t>(size) !=
          http->ResumedFrom() + static_cast<std::uint64_t>(http->ContentLength())) {
    CleanTemp();
    request.Fail("length mismatch: " + std::to_string(size) + " bytes on disk for " +
                 std::to_string(http->ResumedFrom() + http->ContentLength()) + " announced");
    return;
  }
  if (size == 0) {
    // An empty answer never replaces a copy; the caller reports it.
    CleanTemp();
    // The empty file name marks that nothing was put in place; the request itself does not fail.
    request.SetDownloaded("", 0, "");
    return;
  }
  // Taken while the file was written; read again only when the transfer could not tell.
  const std::optional<eng::Sha1Digest> digest = http && http->FileDigest() ? http->FileDigest() : eng::Sha1OfFile(temp);
  if (!digest) {
    request.Fail("cannot read " + temp);
    return;
  }
  const std::string hash = eng::Base64Encode(*digest);
  if ((check_.size >= 0 && size != check_.size) || (!check_.hash.empty() && hash != check_.hash)) {
    CleanTemp();
    eng::Log::Error("(ResmgrNative) hash mismatch " + mPath + ": " + std::to_string(size) + " bytes " + hash +
                    ", listed " + std::to_string(check_.size) + " bytes " + check_.hash);
    request.Fail("hash mismatch: " + std::to_string(size) + " bytes, listed " + std::to_string(check_.size));
    return;
  }
  std::error_code ec;
  std::filesystem::rename(temp, mPath, ec);
  // The temporary file stays after a failed rename.
  if (ec) {
    request.Fail("cannot replace " + mPath + ": " + ec.message());
    return;
  }
  // Set only after the rename, because the request later reads its data from this path.
  request.SetDownloaded(mPath, size, hash);
}

void DownloadTaskHandler::KeepGoodPart(const KitRequest& request, const KitSinks& sinks) {
  // Only bytes that were written in full stay, so that a resume never continues after a gap.
  const eng::HttpRequestHandle& http = request.http();
  const std::uint64_t good = http->ResumedFrom() + http->BytesReceived();
  const std::int64_t onDisk = KitFiles::SizeOf(TempPath());
  // With 700 good bytes and 750 on disk, the last 50 are cut off; if that fails the whole part is
  // deleted. A file no longer than the good count is left alone.
  if (onDisk > 0 && static_cast<std::uint64_t>(onDisk) > good && truncate(TempPath().c_str(), good) != 0)
    CleanTemp();
  sinks.ShowToast(sinks.Localised(kDiskFullKey, kDiskFullText), kToastSeconds);
}

void DownloadTaskHandler::CleanTemp() {
  KitFiles::Remove(TempPath());
}

}  // namespace Vantrel
