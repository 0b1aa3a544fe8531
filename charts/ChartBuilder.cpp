/*
 * Turns the onsets of an analysed clip into a sorted list of notes in four lanes. Build runs the
 * passes in a fixed order on one list: pick taps, stretch some into long notes, drop the swallowed
 * ones, give lanes, add mirrored doubles, sort, mark backgrounds. Each pass relies on the state
 * the earlier ones left. The speed, long notes, lanes, doubles and backgrounds all draw from one
 * random source, so a change in the order or number of draws gives another chart for the same
 * seed.
 */
#include "charts/ChartBuilder.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/kernel/Random.h"

namespace {

// The patterns that may follow a note in each lane (index 0 is lane 1).
constexpr std::array<int, 3> kAfterLane1 = {4, 5, 6};
constexpr std::array<int, 6> kAfterLane2 = {0, 1, 2, 3, 4, 5};
constexpr std::array<int, 7> kAfterLane3 = {0, 1, 2, 3, 4, 5, 6};
constexpr std::array<int, 5> kAfterLane4 = {0, 1, 2, 3, 6};

std::span<const int> ModelsAfter(int lane) {
  switch (lane) {
    case 1:
      return kAfterLane1;
    case 2:
      return kAfterLane2;
    case 3:
      return kAfterLane3;
    default:
      return kAfterLane4;
  }
}

}  // namespace

BuiltChart ChartBuilder::Build(const OnsetFrames& onsets, float clipLength, int64_t clipSamples, int height) {
  BuiltChart chart;
  chart.speed = random_.Range(0, 2) == 0 ? settings_.speedA : settings_.speedB;
  // The form !(speed > 0) refuses NaN as well as 0; all three values go into a divisor further on.
  if (!(chart.speed > 0) || height <= 0 || clipSamples <= 0) {
    chart.outcome = ChartOutcome::BadSpeed;
    return chart;
  }
  const float noteSpeed = chart.speed * static_cast<float>(height);
  // With speed 0.5, height 1920 and a length of 240, notes move 960 units a second and tapTime is
  // 0.25 s.
  const float tapTime = settings_.defaultLength / noteSpeed;

  chart.notes = OnsetPass(onsets, clipLength, clipSamples, tapTime);
  if (chart.notes.empty()) {
    chart.outcome = ChartOutcome::NoNotes;
    return chart;
  }
  LongNotePass(chart.notes, noteSpeed);
  std::erase_if(chart.notes, [](const noteStruct& note) { return note.IsDelet; });
  // Has to follow the erase: lanes go by position in groups of four, and a swallowed note would
  // use up a place.
  CheckPointPos(chart.notes);
  AddDoubleNotes(chart.notes);
  // Stable, so a double keeps coming after its note.
  std::stable_sort(chart.notes.begin(), chart.notes.end(),
                   [](const noteStruct& a, const noteStruct& b) { return a.StartTime < b.StartTime; });
  MarkBackgrounds(chart.notes, clipLength);
  chart.outcome = ChartOutcome::Written;
  return chart;
}

std::vector<noteStruct> ChartBuilder::OnsetPass(const OnsetFrames& onsets, float clipLength,
                                                int64_t clipSamples, float tapTime) const {
  std::vector<noteStruct> list;
  float last = 0;
  const float samples = static_cast<float>(clipSamples);
  for (int i = 0; i < onsets.count; ++i) {
    // In a 60 s clip of 2,646,000 samples, frame 300 starts at sample 441,000, which gives 10 s.
    // The product is 64-bit because it leaves the int range after about 1.46 million frames.
    const float t = clipLength * (static_cast<float>(static_cast<int64_t>(kFrameSpacing) * i) / samples);
    if (!(t > kEdgeMargin) || !(t < clipLength - kEdgeMargin) || !(t - last > tapTime)) continue;
    const std::optional<float> strength = onsets.strength(i);
    if (!strength || !(*strength > kStrengthThreshold)) continue;
    list.emplace_back(static_cast<int>(t * 1000), 0, 0, noteStruct::kTapId, 0);
    last = t;
  }
  return list;
}

void ChartBuilder::LongNotePass(std::vector<noteStruct>& list, float noteSpeed) {
  const float span = 2 * settings_.defaultLength / noteSpeed * 1000;
  for (size_t i = 0; i < list.size(); ++i) {
    const float r = random_.Value();  // drawn for swallowed notes too
    if (!(r < settings_.longNoteChance) || list[i].IsDelet) continue;
    const int start = list[i].StartTime;
    list[i] = noteStruct(start, true, noteSpeed, 0, settings_.defaultLength);
    const float end = static_cast<float>(start) + span;
    // Swallowed notes form one unbroken run after note i and are skipped by the outer loop, so the
    // start time of a marked note is never compared here.
    for (size_t j = i + 1; j < list.size() && static_cast<float>(list[j].StartTime) <= end; ++j)
      list[j] = noteStruct(true);
  }
}

void ChartBuilder::CheckPointPos(std::vector<noteStruct>& list) {
  if (list.empty()) return;
  // The first note becomes a tap in lane 2 or 3, as Range leaves out its upper bound, whatever
  // LongNotePass made of it.
  list[0] = noteStruct(list[0].StartTime, random_.Range(2, 4), 0, noteStruct::kTapId, 0);
  int lane = list[0].Line;
  const size_t count = list.size();
  for (size_t first = 1; first < count; first += 4) {
    const size_t end = std::min(first + 4, count);
    bool randomLanes = false;
    if (first == 1) {
      for (size_t k = 1; k <= 3 && k < count; ++k) randomLanes = randomLanes || !list[k].IsTap();
    }
    if (!randomLanes) randomLanes = random_.Value() < kRandomBlockChance;
    // -1 stands for random lanes. Either way each note's lane is worked out from the one before
    // it, across block borders too.
    const int model = randomLanes ? -1 : PickModel(lane);
    for (size_t k = first; k < end; ++k) {
      noteStruct& note = list[k];
      lane = note.SetPos(lane, model, static_cast<int>(k - first), random_);
      note = noteStruct(note.StartTime, lane, note.EndTime, note.Id, 0);
    }
  }
}

int ChartBuilder::PickModel(int currentLane) {
  const std::span<const int> models = ModelsAfter(currentLane);
  return models[static_cast<size_t>(random_.Range(0, static_cast<int>(models.size())))];
}

void ChartBuilder::AddDoubleNotes(std::vector<noteStruct>& list) {
  std::vector<noteStruct> doubles;
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    if (!(random_.Value() < settings_.doubleNoteChance)) continue;
    const noteStruct& note = list[i];
    const int mirror = noteStruct::MirrorLane(note.Line);
    if (i > 0 && list[i - 1].Line == mirror) continue;
    if (i + 1 < count && list[i + 1].Line == mirror) continue;
    // Kept apart until the loop ends, so that the neighbour tests see just the original notes and
    // the reference into list stays valid.
    doubles.emplace_back(note.StartTime, mirror, note.EndTime, note.Id, 0);
  }
  list.insert(list.end(), doubles.begin(), doubles.end());
}

void ChartBuilder::MarkBackgrounds(std::vector<noteStruct>& list, float clipLength) {
  // b0 ends up as 2 or 3, and b1 as another value from 1 to 3. The walk runs backwards, so in a
  // 100 s clip the last note before 66 s gets b1 and then the last one before 33 s gets b0.
  int b0 = 1;
  while (b0 == 1) b0 = random_.Range(1, 4);
  int b1 = b0;
  while (b1 == b0) b1 = random_.Range(1, 4);
  const int marks[] = {b1, b0};
  float share = kFirstBackgroundShare;
  size_t placed = 0;
  for (size_t i = list.size(); i-- > 0 && placed < std::size(marks) && share >= 0;) {
    if (static_cast<float>(list[i].StartTime) * 0.001f < share * clipLength) {
      list[i].Background = marks[placed++];
      share -= kBackgroundShareStep;
    }
  }
}
