/*
 * Forwards toasts, text look-ups and song events to whichever receivers are installed, with each
 * pointer tested at the call, so receivers may be set late.
 */
#include "reskit/KitSinks.h"

#include "engine/kernel/Log.h"

namespace Vantrel {

void KitSinks::ShowToast(const std::string& text, float seconds) const {
  if (toast)
    toast->ShowToast(text, seconds);
  else
    eng::Log::Warning("(toast) " + text);
}

std::string KitSinks::Localised(std::string_view key, std::string_view fallback) const {
  // A missing table and an empty translation both end in the fallback.
  std::string value = text ? text->GetValidatedString(key) : std::string();
  return value.empty() ? std::string(fallback) : value;
}

void KitSinks::SendSongEvent(std::string_view eventName, int songId, std::string_view failReason) const {
  if (analytics) analytics->SendShuShuEvent(eventName, songId, failReason);
}

}  // namespace Vantrel
