/*
 * Builds the whole notes file in memory, two heading lines and one tab-separated row per note, and
 * hands it over in a single write. The flag is raised before and cleared after it whether or not
 * the write worked, so a waiting caller learns of failure from the return value alone.
 */
#include "charts/DIYNotesWriter.h"

#include <algorithm>

#include "Debuger/GameLog.h"
#include "engine/file/SafeFile.h"

std::filesystem::path DIYNotesWriter::FilePath(std::string name, const std::filesystem::path& txtPath) {
  std::erase(name, '/');
  return txtPath / name;
}

bool DIYNotesWriter::write(std::string name, const std::vector<noteStruct>& noteDatas,
                           const std::filesystem::path& txtPath) {
  noteNum = static_cast<int>(noteDatas.size());
  isWriting = true;
  const std::filesystem::path path = FilePath(std::move(name), txtPath);

  std::string text;
  text.reserve(64 * (noteDatas.size() + 2));
  text.append(kCaptionLine).append("\n").append(kColumnLine).append("\n");
  // The cells must keep the order of kColumnLine; sound effect and change form are always 0.
  for (const noteStruct& note : noteDatas) {
    text.append(std::to_string(note.Line)).append("\t");
    text.append(std::to_string(note.Id)).append("\t");
    text.append(std::to_string(note.StartTime)).append("\t");
    text.append(std::to_string(note.EndTime)).append("\t0\t");
    text.append(std::to_string(note.Background)).append("\t0\n");
  }

  std::string error;
  const bool written = eng::WriteFileSafely(path, text, error);
  if (!written) GameLog::Error("notes file could not be written: {0}", error);
  isWriting = false;
  return written;
}
