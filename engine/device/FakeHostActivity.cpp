/*
 * Each override first logs its call, then answers from the public fields the test filled in. The
 * list is the exception: ListCount and GetMusic read a private copy that NewClip takes from music,
 * so later edits to music stay unseen until the next NewClip.
 */
#include "engine/device/FakeHostActivity.h"

namespace eng {

std::optional<int> FakeHostActivity::GetMaxCpuFreq() {
  calls_.push_back("getMaxCpuFreq");
  return maxCpuFreq;
}

int FakeHostActivity::GetSystemMemorySize() {
  calls_.push_back("systemMemorySize");
  return systemMemorySize;
}

bool FakeHostActivity::HasNotch() {
  calls_.push_back("HasNotch");
  return hasNotch;
}

int FakeHostActivity::GetNotchHeight() {
  calls_.push_back("GetNotchHeight");
  return notchHeight;
}

StoragePermission FakeHostActivity::GetPermission() {
  calls_.push_back("GetPermission");
  if (permissions.empty()) return StoragePermission::Granted;
  const StoragePermission answer = permissions.front();
  // The last answer is never removed: MustRequest then Granted answers MustRequest, Granted,
  // Granted.
  if (permissions.size() > 1) permissions.pop_front();
  return answer;
}

void FakeHostActivity::RequestPermission() {
  calls_.push_back("myRequestPersmission");
}

void FakeHostActivity::NewClip() {
  calls_.push_back("newclip");
  list_ = music;
}

int FakeHostActivity::ListCount() {
  calls_.push_back("listcount");
  return static_cast<int>(list_.size());
}

std::string FakeHostActivity::GetMusic(int index) {
  calls_.push_back("getMusic(" + std::to_string(index) + ")");
  // Checked after logging, so an index out of range is still recorded.
  if (index < 0 || index >= static_cast<int>(list_.size())) return "";
  return list_[index];
}

void FakeHostActivity::Vibrate(long milliseconds) {
  calls_.push_back("vibrate(" + std::to_string(milliseconds) + ")");
}

void FakeHostActivity::CancelVibrate() {
  calls_.push_back("cancel");
}

}  // namespace eng
