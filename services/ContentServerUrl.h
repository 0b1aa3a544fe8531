#pragma once
// The address of one file on the content server of this process's settings.
#include <string>
#include <string_view>

std::string ContentServerFileUrl(std::string_view file);
