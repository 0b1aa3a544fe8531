/*
 * Puts the file name in place of the first "{0}" of the configured remote address; an address
 * without that mark comes back unchanged.
 */
#include "services/ContentServerUrl.h"

#include "reskit/KitSettings.h"

std::string ContentServerFileUrl(std::string_view file) {
  constexpr std::string_view kPathPlaceholder = "{0}";
  std::string url = Vantrel::KitSettings::ForProcess().remoteUrl;
  if (url.empty()) return url;  // no content server
  const std::size_t at = url.find(kPathPlaceholder);
  if (at != std::string::npos) url.replace(at, kPathPlaceholder.size(), file);
  return url;
}
