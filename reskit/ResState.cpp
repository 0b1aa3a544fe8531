/*
 * Gives a state its enumerator's text through a switch; a combined code such as 18 (2 + 16)
 * matches no case and is answered as "ResState_Error".
 */
#include "reskit/ResState.h"

namespace Vantrel {

std::string_view ResStateName(ResState state) {
  switch (state) {
    case ResState_Error:
      return "ResState_Error";
    case ResState_UseLocal:
      return "ResState_UseLocal";
    case ResState_UseDownloaded:
      return "ResState_UseDownloaded";
    case ResState_UseRemote:
      return "ResState_UseRemote";
    case ResState_NeedUpdate:
      return "ResState_NeedUpdate";
    case ResState_InUpdate:
      return "ResState_InUpdate";
  }
  return "ResState_Error";
}

}  // namespace Vantrel
