/*
 * Filters a call log by exact kind; the results are copies, so they stay as they are when the log
 * grows.
 */
#include "engine/sdk/SdkCall.h"

namespace eng {

std::vector<SdkCall> CallsOfKind(const std::vector<SdkCall>& calls, std::string_view kind) {
  std::vector<SdkCall> result;
  for (const SdkCall& call : calls)
    if (call.kind == kind) result.push_back(call);
  return result;
}

// A name recorded twice is listed twice.
std::vector<std::string> NamesOfKind(const std::vector<SdkCall>& calls, std::string_view kind) {
  std::vector<std::string> result;
  for (const SdkCall& call : calls)
    if (call.kind == kind) result.push_back(call.name);
  return result;
}

}  // namespace eng
