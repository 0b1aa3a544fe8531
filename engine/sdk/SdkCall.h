#pragma once
// One call made to an outside service, as the recording doubles keep it: what kind of call, the
// event or setting name, and the values with their types.
#include <string>
#include <vector>

#include "engine/sdk/Properties.h"

namespace eng {

struct SdkCall {
  std::string kind;  // "track", "track_first", "super", "user_set", "user_set_once", "log_event", ...
  std::string name;  // event name, or "" for calls that carry none
  OptionalProperties props;

  bool operator==(const SdkCall&) const = default;
};

// The calls of one kind, in order.
std::vector<SdkCall> CallsOfKind(const std::vector<SdkCall>& calls, std::string_view kind);
// Names of the calls of one kind, in order.
std::vector<std::string> NamesOfKind(const std::vector<SdkCall>& calls, std::string_view kind);

}  // namespace eng
