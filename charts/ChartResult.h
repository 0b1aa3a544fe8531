#pragma once
// How a chart generation ended. Every generation ends with one of these, so a caller waiting on
// it never waits for ever.
#include <string>
#include <string_view>

enum class ChartOutcome {
  Written,
  NoClip,
  ClipTooShort,  // under 30 s: too short to import
  BadSpeed,      // a note speed or screen height of 0 or less
  NoNotes,       // the onset pass found nothing to play
  WriteFailed,
  Cancelled,  // the generator went away before it finished
};

std::string_view ChartOutcomeText(ChartOutcome outcome);

struct ChartResult {
  ChartOutcome outcome = ChartOutcome::NoClip;
  std::string path;  // the notes file, when written
  int noteCount = 0;
  float speed = 0;  // the note speed drawn for the chart
  bool ok() const { return outcome == ChartOutcome::Written; }
};
