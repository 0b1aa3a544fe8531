#pragma once
// The remote-configuration values: typed defaults, the copy cached in the settings store under
// "Kesq_" + key name, and the refresh from the service at every start.
#include <array>
#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/kernel/Component.h"
#include "engine/kernel/Routine.h"
#include "engine/sdk/RemoteConfigService.h"

class RemoteData : public eng::Component {
  ENG_COMPONENT(RemoteData)

 public:
  enum class Key : int { Rate = 0 };
  // The type of an entry is fixed by its default.
  using Value = std::variant<std::string, float, int>;

  static constexpr std::string_view prefix = "Kesq_";
  static inline RemoteData* Instance = nullptr;
  // The fetch has finished or failed; nothing reads it.
  static inline std::atomic<bool> loaded{false};

  std::map<Key, Value> RemoteDict{{Key::Rate, 0}};
  // A key came from the service, or the one retry has been started.
  bool isPullOK = false;

  static std::string_view KeyName(Key key);
  static std::optional<Key> ParseKey(std::string_view name);

  void InitRemoteConfig() { LoadFromPrefs(); }
  void LoadFromPrefs();
  void LoadRemoteConfig();
  static void EndLoad() { loaded = true; }
  void SaveToPrefs() const;
  void MergeAllKeys();

  // The value when it has that type; else null text, 0, false.
  std::optional<std::string> GetString(Key key) const;
  float GetFloat(Key key) const;
  int GetInt(Key key) const;
  bool GetBool(Key key) const { return GetInt(key) == 1; }
  // Text "a|b|..." read as two whole numbers; [0, 0] when it is not.
  std::array<float, 2> GetFloatArray(Key key) const;

  // Fetches started so far in this process (the first and the retry).
  int fetchStarts() const { return fetchStarts_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::Routine FetchDataAsync();
  static void FetchComplete(const eng::FetchTask& task);

  int fetchStarts_ = 0;
};
