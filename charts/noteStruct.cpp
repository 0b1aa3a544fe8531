/*
 * Works out when a long note ends and which lane a note takes, drawn at random or looked up in
 * kModels.
 */
#include "charts/noteStruct.h"

#include "Debuger/GameLog.h"
#include "engine/kernel/Random.h"

noteStruct::noteStruct(int startTime, bool isLong, float speed, int line, float defaultLength)
    : Line(line), StartTime(startTime), Id(isLong ? kLongId : kTapId) {
  // Distance over speed gives seconds, then milliseconds: defaultLength 400 at speed 1600 lasts 2
  // * 400 / 1600 * 1000 = 500.
  if (isLong) EndTime = startTime + static_cast<int>(2 * defaultLength / speed * 1000);
}

int noteStruct::SetPos(int lastPos, int useModel, int index, eng::RandomSource& random) {
  if (useModel < 0) {
    do {
      Line = random.Range(1, kLaneCount + 1);
    } while (Line == lastPos);
    return Line;
  }
  GetModel(useModel, index);
  if (Line == lastPos) GameLog::Error("错误Line useModel: {0}", useModel);
  return Line;
}

void noteStruct::GetModel(int model, int index) {
  if (model < 0 || model >= static_cast<int>(kModels.size()) || index < 0 || index >= 4) return;
  Line = kModels[static_cast<size_t>(model)][static_cast<size_t>(index)];
}
