/*
 * Gives each outcome a fixed lower-case phrase that can stand after a file name in a report line;
 * a value outside the enumerators falls out of the switch and reads "unknown".
 */
#include "charts/ChartResult.h"

std::string_view ChartOutcomeText(ChartOutcome outcome) {
  switch (outcome) {
    case ChartOutcome::Written:
      return "written";
    case ChartOutcome::NoClip:
      return "no audio clip";
    case ChartOutcome::ClipTooShort:
      return "shorter than 30 s";
    case ChartOutcome::BadSpeed:
      return "note speed or screen height is not above 0";
    case ChartOutcome::NoNotes:
      return "no notes found";
    case ChartOutcome::WriteFailed:
      return "the notes file could not be written";
    case ChartOutcome::Cancelled:
      return "cancelled";
  }
  return "unknown";
}
