#pragma once
// One note of a generated chart, as the notes writer stores it.
#include <array>

namespace eng {
class RandomSource;
}

struct noteStruct {
  static constexpr int kTapId = 1101;
  static constexpr int kLongId = 1201;
  static constexpr int kLaneCount = 4;
  // Lanes of each four-note pattern, by position in the block.
  static constexpr std::array<std::array<int, 4>, 7> kModels = {{
      {1, 2, 3, 4},
      {1, 3, 2, 4},
      {1, 4, 1, 4},
      {1, 2, 4, 3},
      {4, 1, 4, 1},
      {4, 3, 2, 1},
      {2, 1, 3, 2},
  }};

  int Line = 0;       // 1..4; 0 until lanes are assigned
  int StartTime = 0;  // ms from the start of the clip
  int EndTime = 0;    // ms; 0 for a tap
  int Id = 0;
  int SoundEffects = 0;
  int Background = 0;  // 0 none, 1..3 the skin's background to switch to
  int ChangeForm = 0;
  bool IsDelet = false;  // swallowed by a long note

  noteStruct() = default;
  explicit noteStruct(bool isDelet) : IsDelet(isDelet) {}
  // speed is in canvas units per second (the note speed times the canvas height): a long note
  // lasts as long as a tile of twice defaultLength takes to pass.
  noteStruct(int startTime, bool isLong, float speed, int line, float defaultLength);
  noteStruct(int startTime, int line, int endTime, int id, int background)
      : Line(line), StartTime(startTime), EndTime(endTime), Id(id), Background(background) {}

  bool IsTap() const { return Id == kTapId; }

  // A negative useModel draws a lane other than lastPos; otherwise the lane is position index of
  // that pattern, kept (and logged) even when it repeats lastPos. Answers the lane.
  int SetPos(int lastPos, int useModel, int index, eng::RandomSource& random);
  // Leaves Line alone for a model or index outside the table.
  void GetModel(int model, int index);

  // 1 <-> 3, 2 <-> 4.
  static int MirrorLane(int lane) { return (lane + 1) % kLaneCount + 1; }
};
