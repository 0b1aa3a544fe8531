#pragma once
// What the kit tells the rest of the game: toasts, localised texts, analytics and facts about the
// song being prepared. The kit is built before the UI, run and analytics code, so those install
// themselves here; until they do, toasts and events only reach the log.
#include <memory>
#include <string>
#include <string_view>

namespace Vantrel {

class IKitToast {
 public:
  virtual ~IKitToast() = default;
  // A black toast in the middle of the screen.
  virtual void ShowToast(const std::string& text, float seconds) = 0;
};

class IKitText {
 public:
  virtual ~IKitText() = default;
  // "" while the localisation table has not loaded.
  virtual std::string GetValidatedString(std::string_view key) const = 0;
};

class IKitAnalytics {
 public:
  virtual ~IKitAnalytics() = default;
  // failReason is "" for events that carry none.
  virtual void SendShuShuEvent(std::string_view eventName, int songId, std::string_view failReason) = 0;
};

class IKitRunFacts {
 public:
  virtual ~IKitRunFacts() = default;
  // A song preview is being prepared, and the id of the song it loads.
  virtual bool IsPreparingPreview() const = 0;
  virtual int LoadingSongId() const = 0;
};

struct KitSinks {
  std::shared_ptr<IKitToast> toast;
  std::shared_ptr<IKitText> text;
  std::shared_ptr<IKitAnalytics> analytics;
  std::shared_ptr<IKitRunFacts> runFacts;

  void ShowToast(const std::string& text, float seconds) const;
  // The localised text of key, or the English fallback while there is none (early in start-up).
  std::string Localised(std::string_view key, std::string_view fallback) const;
  void SendSongEvent(std::string_view eventName, int songId, std::string_view failReason = "") const;
  bool IsPreparingPreview() const { return runFacts && runFacts->IsPreparingPreview(); }
  int LoadingSongId() const { return runFacts ? runFacts->LoadingSongId() : 0; }
};

}  // namespace Vantrel
