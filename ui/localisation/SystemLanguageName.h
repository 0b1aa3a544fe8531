#pragma once
// A device-language value from its member name ("ChineseSimplified"), as settings and assets
// write it.
#include <optional>
#include <string_view>

#include "engine/device/SystemLanguage.h"

std::optional<eng::SystemLanguage> ParseSystemLanguage(std::string_view name);
