#pragma once
// Writes a generated chart as a notes file in the table format, and carries the flag that an
// import waits on while a chart is being made.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "charts/noteStruct.h"

class DIYNotesWriter {
 public:
  static constexpr std::string_view kCaptionLine =
      "音轨（1 2 3 4）\t音乐块ID\t开始时间\t结束时间\t音效\t背景\t背景切换方式";
  static constexpr std::string_view kColumnLine =
      "Line\tId\tStartTime\tEndTime\tSoundEffects\tBackground\tChangeForm";

  // True from the start of the process and while a write runs; cleared when a write ends, also
  // when it fails. Main thread only.
  static inline bool isWriting = true;
  // Notes of the last write.
  static inline int noteNum = 0;

  // Writes folder/name with every "/" taken out of name, replacing an earlier file. False, and
  // logged, when the file can not be written.
  static bool write(std::string name, const std::vector<noteStruct>& noteDatas,
                    const std::filesystem::path& txtPath);
  // The file a write of that name goes to.
  static std::filesystem::path FilePath(std::string name, const std::filesystem::path& txtPath);
};
