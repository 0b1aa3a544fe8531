#pragma once
// The saved record of one own song, kept as a flat JSON object in the player's records.
#include <optional>
#include <string>
#include <string_view>

struct DIYData {
  std::string songName;   // file name without extension; also the display name
  std::string audioPath;  // "file://" + absolute path
  std::string noteName;   // notes file name without extension (= songName)
  std::string authorName;
  float audioLength = 0;  // s
  bool flag = false;
  float speed = 0;  // note speed drawn by the generator

  static constexpr std::string_view kAudioScheme = "file://";

  std::string ToJson() const;
  // Nothing for text that is no JSON object; missing keys keep their defaults.
  static std::optional<DIYData> FromJson(std::string_view text);
  // The file the record points at: audioPath without its scheme; empty unless it has one.
  std::string FilePath() const;
  bool operator==(const DIYData&) const = default;
};
