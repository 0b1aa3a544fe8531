#pragma once
// Where a run reaches windows and ads that are not part of the gameplay folder. Each hook is set by
// the code that owns the other side (the windows' issue, the ad services) and may stay empty: an empty hook does nothing and answers false. Tests set them to
// record what the run asked for.
#include <functional>
#include <string>
#include <utility>
#include <vector>

// An analytics event's properties as text.
using EventProps = std::vector<std::pair<std::string, std::string>>;

struct RunWindowHooks {
  // In-run window (builds the playing field) and the play screen.
  std::function<void()> openPlaying, closePlaying;
  std::function<void()> openPlayGame, closePlayGame;
  std::function<void()> openRevive, closeRevive;
  std::function<bool()> reviveExists;
  std::function<void()> openResult;
  // Loading window: open, hide, fade out, show progress 0..1, "object active".
  std::function<void()> openLoading, hideLoading, loadingHideWithAlpha;
  std::function<void(float)> loadingShowProcess;
  std::function<bool()> loadingActive;
  // Home window and the search window over it.
  std::function<void()> openMain, hideMain, closeDIYSearch;
};

struct RunAdsHooks {
  std::function<bool()> interstitialReady;
  // Shows the interstitial of the revive placement.
  std::function<void()> showReviveInterstitial;
};

// Text-valued events of the run. Unset, Send goes to SdkMgr; a test may record them here instead.
struct RunAnalyticsHooks {
  std::function<void(const std::string& name, const EventProps& props)> send;
};

struct RunHooks {
  RunWindowHooks windows;
  RunAdsHooks ads;
  RunAnalyticsHooks analytics;
  // The black toast; defaults to the UI root's when there is one.
  std::function<void(const std::string& text, float seconds)> toast;

  static RunHooks& Current();
  // Every hook back to empty (tests).
  static void Reset();

  // Calls a hook when it is set.
  template <class F, class... A>
  static void Call(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
  }
  static bool Ask(const std::function<bool()>& hook) { return hook && hook(); }
  static void Toast(const std::string& text, float seconds);
  // Every value as text; events with typed values go to SdkMgr directly.
  static void Send(const std::string& name, const EventProps& props = {});
};
