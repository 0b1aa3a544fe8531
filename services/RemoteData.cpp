/*
 * Holds typed values that start as defaults, are overwritten from the preferences in Awake and
 * later from the remote service. LoadRemoteConfig starts the FetchDataAsync routine, which polls
 * the task once a frame; FetchComplete activates what was fetched, then MergeAllKeys copies it
 * into RemoteDict and SaveToPrefs caches it for the next start. The getters read RemoteDict alone,
 * so they can answer before, during and after a fetch. Loading and merging assign into the type an
 * entry already holds.
 */
#include "services/RemoteData.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "Debuger/GameLog.h"
#include "engine/kernel/Culture.h"
#include "engine/store/Prefs.h"

namespace {

// A new Key needs a row here and a default in RemoteDict. Without the row, KeyName gives empty
// text and the entry would be stored under the bare prefix. Without the default, LoadFromPrefs
// passes it by and the merge would create it as a string, the variant's first type.
constexpr std::pair<RemoteData::Key, std::string_view> kKeyNames[] = {{RemoteData::Key::Rate, "Rate"}};
constexpr char kArraySeparator = '|';

std::string StoreKey(RemoteData::Key key) {
  return std::string(RemoteData::prefix) + std::string(RemoteData::KeyName(key));
}

// The service delivers 64-bit numbers; 3000000000 becomes 2147483647 here instead of wrapping to a
// negative value.
int NarrowToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// from_chars stops quietly at the first character that does not fit, so the end is compared as
// well: "12" and "-3" pass, "12x" and " 12" fail.
bool ParseWhole(std::string_view text, int& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string_view RemoteData::KeyName(Key key) {
  for (const auto& [k, name] : kKeyNames)
    if (k == key) return name;
  return "";
}

std::optional<RemoteData::Key> RemoteData::ParseKey(std::string_view name) {
  for (const auto& [k, n] : kKeyNames)
    if (n == name) return k;
  return std::nullopt;
}

void RemoteData::Awake() {
  Instance = this;
  LoadFromPrefs();
}

void RemoteData::OnDestroy() {
  // A component destroyed late must not clear the pointer to a newer one that has already taken
  // Instance.
  if (Instance == this) Instance = nullptr;
}

void RemoteData::LoadFromPrefs() {
  eng::Store& store = eng::Prefs::Current();
  for (auto& [key, value] : RemoteDict) {
    const std::string storeKey = StoreKey(key);
    // The entry's present type picks the store call, and its present value goes in as the
    // fallback, so a key not yet saved keeps its default.
    std::visit(
        [&](auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) v = store.GetString(storeKey, v);
          if constexpr (std::is_same_v<T, float>) v = store.GetFloat(storeKey, v);
          if constexpr (std::is_same_v<T, int>) v = store.GetInt(storeKey, v);
        },
        value);
  }
}

void RemoteData::SaveToPrefs() const {
  eng::Store& store = eng::Prefs::Current();
  for (const auto& [key, value] : RemoteDict) {
    const std::string storeKey = StoreKey(key);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) store.SetString(storeKey, v);
          if constexpr (std::is_same_v<T, float>) store.SetFloat(storeKey, v);
          if constexpr (std::is_same_v<T, int>) store.SetInt(storeKey, v);
        },
        value);
  }
}

void RemoteData::LoadRemoteConfig() {
  StartRoutine(FetchDataAsync());
}

eng::Routine RemoteData::FetchDataAsync() {
  ++fetchStarts_;
  GameLog::Debug("(Gamelog)远程数据拉取 Fetching Remote data...");
  std::shared_ptr<const eng::FetchTask> task =
      eng::RemoteConfigService::Current().FetchAsync(std::chrono::seconds(0), &RemoteData::FetchComplete);
  // The routine yields before each Pump, so frames go on while the fetch runs.
  while (!task->IsDone()) {
    co_await eng::NextFrame{};
    eng::RemoteConfigService::Current().Pump();
  }
  // A canceled or faulted fetch ends here, leaving RemoteDict and the cached copy as they were.
  if (task->state.load() != eng::FetchTaskState::Completed) co_return;
  MergeAllKeys();
  SaveToPrefs();
}

void RemoteData::FetchComplete(const eng::FetchTask& task) {
  eng::RemoteConfigService& service = eng::RemoteConfigService::Current();
  // This switch only logs the task's own state. Activation depends on the second switch, which
  // reads the service's last fetch status.
  switch (task.state.load()) {
    case eng::FetchTaskState::Canceled:
      GameLog::Debug("(Gamelog)远程数据拉取Fetch canceled.");
      break;
    case eng::FetchTaskState::Faulted:
      GameLog::Debug("(Gamelog)远程数据拉取Fetch encountered an error.");
      break;
    default:
      GameLog::Error("(Gamelog)远程数据拉取Fetch completed successfully!");
      GameLog::Info("(Gamelog)远程数据拉取Fetch completed successfully!");
      break;
  }
  const eng::RemoteConfigInfo info = service.Info();
  switch (info.lastFetchStatus) {
    case eng::LastFetchStatus::Pending:
      GameLog::Debug("(RemoteData)Latest Fetch call still pending.");
      break;
    case eng::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == eng::FetchFailureReason::Throttled) {
        GameLog::Debug("(Gamelog)远程数据拉取 Fetch throttled until " +
                       eng::Culture::GeneralDate(info.throttledEndTime));
      } else {
        GameLog::Debug("(Gamelog)远程数据拉取 Fetch failed for unknown reason");
      }
      break;
    case eng::LastFetchStatus::Success:
      service.ActivateAsync();
      GameLog::Debug(
          eng::Culture::Format("(Gamelog)远程数据拉取Remote data loaded and ready (last fetch time {0}).",
                               eng::Culture::GeneralDate(info.fetchTime)));
      break;
  }
  loaded = true;
}

void RemoteData::MergeAllKeys() {
  const eng::RemoteConfigService& service = eng::RemoteConfigService::Current();
  for (const std::string& name : service.Keys()) {
    // Set before the name is checked, so even an unknown key prevents the retry; only an empty key
    // list leads to it.
    isPullOK = true;
    const std::optional<eng::RemoteConfigValue> remote = service.GetValue(name);
    const std::optional<Key> key = ParseKey(name);
    if (!key || !remote) {
      GameLog::Debug("(RemoteData)Invalid key: " + name);
      continue;
    }
    Value& value = RemoteDict[*key];
    // The entry's type chooses which form of the remote value is taken. Rate starts as the int 0,
    // so it takes longValue, clamped to int.
    std::visit(
        [&](auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) v = remote->stringValue;
          if constexpr (std::is_same_v<T, float>) v = static_cast<float>(remote->doubleValue);
          if constexpr (std::is_same_v<T, int>) v = NarrowToInt(remote->longValue);
        },
        value);
    GameLog::Debug(eng::Culture::Format("(Gamelog)远程拉取 Key {0} Value {1}", name, remote->stringValue));
    GameLog::Debug("RemoteConfig_Keys:" + name + std::to_string(remote->longValue));
  }
  // The flag is raised before the second routine starts and is not lowered again here, so that
  // routine's own merge ends the chain even if it also finds no keys.
  if (!isPullOK) {
    // Nothing came: one more fetch, never more.
    isPullOK = true;
    StartRoutine(FetchDataAsync());
  }
}

std::optional<std::string> RemoteData::GetString(Key key) const {
  auto found = RemoteDict.find(key);
  if (found == RemoteDict.end()) return std::nullopt;
  // get_if gives null for another type and nothing is converted: while Rate holds an int,
  // GetString(Key::Rate) is nullopt.
  if (const std::string* s = std::get_if<std::string>(&found->second)) return *s;
  return std::nullopt;
}

float RemoteData::GetFloat(Key key) const {
  auto found = RemoteDict.find(key);
  if (found == RemoteDict.end()) return 0;
  const float* f = std::get_if<float>(&found->second);
  return f ? *f : 0;
}

int RemoteData::GetInt(Key key) const {
  auto found = RemoteDict.find(key);
  if (found == RemoteDict.end()) return 0;
  const int* i = std::get_if<int>(&found->second);
  return i ? *i : 0;
}

std::array<float, 2> RemoteData::GetFloatArray(Key key) const {
  const std::optional<std::string> text = GetString(key);
  if (!text) return {0, 0};
  const std::string_view all(*text);
  const std::size_t first = all.find(kArraySeparator);
  if (first == std::string_view::npos) return {0, 0};
  // With a single separator second is npos, and the length computed from it still exceeds what is
  // left, so substr takes the rest: "3|5" gives {3, 5}. In "3|5|9" the separators are at 1 and 3,
  // the length is 1, and the result is again {3, 5}. "1.5|2" gives {0, 0}, because both parts must
  // be whole numbers.
  const std::size_t second = all.find(kArraySeparator, first + 1);
  int a = 0;
  int b = 0;
  if (!ParseWhole(all.substr(0, first), a) || !ParseWhole(all.substr(first + 1, second - first - 1), b))
    return {0, 0};
  return {static_cast<float>(a), static_cast<float>(b)};
}
