#pragma once
// Where the current copy of a listed file lives. Readers test the bit of 1 before the bit of 2, so
// UseLocal and UseRemote both read the shipped folder.
#include <string_view>

namespace Vantrel {

enum ResState : int {
  ResState_Error = 0,
  ResState_UseLocal = 1,       // the shipped copy
  ResState_UseDownloaded = 2,  // the copy in the cache
  ResState_UseRemote = 3,      // no usable copy: download it
  ResState_NeedUpdate = 16,    // added to the state code of a file marked for download
  ResState_InUpdate = 32,
};

std::string_view ResStateName(ResState state);
// The states a file can be in; the cache list holds nothing else.
inline bool IsFileState(int state) {
  return state >= ResState_UseLocal && state <= ResState_UseRemote;
}

}  // namespace Vantrel
