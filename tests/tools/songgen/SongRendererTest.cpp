#include "tools/songgen/SongRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <ostream>

#include "engine/kernel/Log.h"
#include "tools/songgen/Arrangement.h"
#include "tools/songgen/Composer.h"
#include "tools/songgen/Pcm.h"
#include "tools/songgen/SongCatalogue.h"

namespace quor::songgen {

// Failure messages name the song rather than dumping its bytes.
void PrintTo(const SongSpec& song, std::ostream* out) {
  *out << song.name;
}

namespace {

constexpr double kRenderSeconds = 8.0;  // long enough for a few bars at 80 BPM, short enough to be quick
constexpr int kHop = 256;
constexpr double kFramesPerSecond = static_cast<double>(kSampleRate) / kHop;

// Second-order filter sections for the onset bands (RBJ cookbook, Q = 1/sqrt 2).
class Biquad {
 public:
  static Biquad LowPass(double hz) { return Biquad(hz, true); }
  static Biquad HighPass(double hz) { return Biquad(hz, false); }
  double Process(double x) {
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  Biquad(double hz, bool low) {
    double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    double c = std::cos(w), alpha = std::sin(w) / std::numbers::sqrt2;
    double a0 = 1.0 + alpha;
    b0_ = (low ? (1.0 - c) : (1.0 + c)) / 2.0 / a0;
    b1_ = (low ? (1.0 - c) : -(1.0 + c)) / a0;
    b2_ = b0_;
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
  }
  double b0_, b1_, b2_, a1_, a2_, z1_ = 0.0, z2_ = 0.0;
};

// Onset strength per hop: the summed rise, in dB, of peak envelopes in a low, a middle and a high
// band, so that kicks, snares and hats all register. Made independently of the synthesiser.
std::vector<double> OnsetEnvelope(const StereoBuffer& audio) {
  Biquad low = Biquad::LowPass(150), midLow = Biquad::HighPass(150), midHigh = Biquad::LowPass(3000),
         high = Biquad::HighPass(3000);
  const double release = std::exp(-1.0 / (0.03 * kSampleRate));
  double peak[3] = {0, 0, 0}, previous[3] = {-100, -100, -100};
  std::vector<double> envelope;
  for (int i = 0; i < audio.Frames(); ++i) {
    double m = 0.5 * (audio.left[i] + audio.right[i]);
    double band[3] = {low.Process(m), midHigh.Process(midLow.Process(m)), high.Process(m)};
    for (int b = 0; b < 3; ++b) peak[b] = std::max(std::fabs(band[b]), peak[b] * release);
    if ((i + 1) % kHop != 0) continue;
    double rise = 0.0;
    for (int b = 0; b < 3; ++b) {
      double level = 20.0 * std::log10(peak[b] + 1e-5);
      rise += std::max(0.0, level - previous[b]);
      previous[b] = level;
    }
    envelope.push_back(rise);
  }
  return envelope;
}

double Autocorrelation(const std::vector<double>& envelope, double lag) {
  int whole = static_cast<int>(lag);
  double part = lag - whole;
  double sum = 0.0;
  size_t n = 0;
  for (size_t t = 0; t + whole + 1 < envelope.size(); ++t, ++n) {
    sum += envelope[t] * (envelope[t + whole] * (1.0 - part) + envelope[t + whole + 1] * part);
  }
  return n ? sum / n : 0.0;
}

// The strongest onset at a time, allowing a frame either side for where the hop boundary falls.
double StrengthAt(const std::vector<double>& envelope, double seconds) {
  int frame = static_cast<int>(seconds * kFramesPerSecond);
  double best = 0.0;
  for (int f = frame - 1; f <= frame + 2; ++f) {
    if (f >= 0 && f < static_cast<int>(envelope.size())) best = std::max(best, envelope[f]);
  }
  return best;
}

SongSpec ShortVersion(SongSpec song, double seconds = kRenderSeconds) {
  song.seconds = seconds;
  return song;
}

class SongRender : public ::testing::TestWithParam<SongSpec> {
 protected:
  // One short render per song for the whole suite; the checks below only read them.
  static void SetUpTestSuite() {
    renders_ = new std::map<std::string, StereoBuffer>();
    for (const SongSpec& song : SongCatalogue()) renders_->emplace(song.name, RenderSong(ShortVersion(song)));
  }
  static void TearDownTestSuite() {
    delete renders_;
    renders_ = nullptr;
  }
  static const StereoBuffer& Render(const SongSpec& song) { return renders_->at(song.name); }

 private:
  static std::map<std::string, StereoBuffer>* renders_;
};

std::map<std::string, StereoBuffer>* SongRender::renders_ = nullptr;

TEST_P(SongRender, KicksLandOnTheAskedTempo) {
  const SongSpec& song = GetParam();
  std::vector<double> envelope = OnsetEnvelope(Render(song));
  ASSERT_FALSE(envelope.empty());

  // The period: the pattern repeats every bar, so the onset envelope correlates best with itself
  // one bar later. Searching within 15 % of the asked bar keeps beat multiples out.
  double bar = kBeatsPerBar * 60.0 / song.bpm * kFramesPerSecond;
  double bestLag = 0.0, best = -1.0;
  for (double lag = bar * 0.85; lag <= bar * 1.15; lag += 0.05) {
    double r = Autocorrelation(envelope, lag);
    if (r > best) {
      best = r;
      bestLag = lag;
    }
  }
  double measuredBpm = kBeatsPerBar * 60.0 * kFramesPerSecond / bestLag;
  EXPECT_NEAR(measuredBpm, song.bpm, song.bpm * 0.01) << song.name;

  // The phase: strong onsets where the score has its kicks, none to speak of between sixteenths.
  Score score = ComposeSong(ShortVersion(song));
  double onKicks = 0.0, between = 0.0;
  int kicks = 0, gaps = 0;
  double usable = kRenderSeconds - 1.0;  // the fade-out softens the last second
  for (const DrumHit& hit : score.drums) {
    double t = hit.beat * 60.0 / song.bpm;
    if (hit.drum != Drum::Kick || t > usable) continue;
    onKicks += StrengthAt(envelope, t);
    ++kicks;
  }
  for (double beat = 0.125; beat * 60.0 / song.bpm < usable; beat += 0.25) {
    between += StrengthAt(envelope, beat * 60.0 / song.bpm);
    ++gaps;
  }
  ASSERT_GE(kicks, BarsToCover(usable, song.bpm)) << song.name;
  EXPECT_GT(onKicks / kicks, 5.0 * between / gaps) << song.name;
}

TEST_P(SongRender, IsStereoExactlyAsLongAsAskedLoudAndUnclipped) {
  const SongSpec& song = GetParam();
  const StereoBuffer& audio = Render(song);
  ASSERT_EQ(audio.Frames(), static_cast<int>(kRenderSeconds * kSampleRate));
  ASSERT_EQ(audio.right.size(), audio.left.size());
  double peak = 0.0, power = 0.0, difference = 0.0;
  for (int i = 0; i < audio.Frames(); ++i) {
    peak = std::max({peak, std::fabs(static_cast<double>(audio.left[i])),
                     std::fabs(static_cast<double>(audio.right[i]))});
    power += 0.5 * (audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i]);
    difference += std::fabs(audio.left[i] - audio.right[i]);
  }
  double rmsDb = 10.0 * std::log10(power / audio.Frames());
  EXPECT_LE(peak, 1.0) << song.name;
  EXPECT_GT(peak, 0.3) << song.name;
  EXPECT_GT(rmsDb, -24.0) << song.name;
  EXPECT_LT(rmsDb, -8.0) << song.name;
  // Panned hats, wide pads and the echo make the channels differ.
  EXPECT_GT(difference / audio.Frames(), 1e-3) << song.name;
}

TEST_P(SongRender, EndsInAFadeToSilence) {
  const StereoBuffer& audio = Render(GetParam());
  int n = audio.Frames();
  EXPECT_EQ(audio.left[n - 1], 0.0f);
  EXPECT_EQ(audio.right[n - 1], 0.0f);
  auto peakOver = [&](int from, int to) {
    float p = 0.0f;
    for (int i = from; i < to; ++i) p = std::max({p, std::fabs(audio.left[i]), std::fabs(audio.right[i])});
    return p;
  };
  int tenth = kSampleRate / 10;
  EXPECT_LT(peakOver(n - tenth, n), 0.1f * peakOver(0, n - kSampleRate)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, SongRender, ::testing::ValuesIn(SongCatalogue()),
                         [](const ::testing::TestParamInfo<SongSpec>& info) { return info.param.name; });

TEST(SongRenderer, TheSameSeedGivesTheSameSamplesAndAnotherSeedOthers) {
  SongSpec song = ShortVersion(*FindSong("rubber_stairs"), 4.0);
  std::vector<int16_t> first = ToPcm16(RenderSong(song));
  std::vector<int16_t> again = ToPcm16(RenderSong(song));
  ASSERT_EQ(first.size(), again.size());
  EXPECT_TRUE(first == again);
  EXPECT_EQ(PcmDigest(first), PcmDigest(again));

  song.seed += 1;
  std::vector<int16_t> other = ToPcm16(RenderSong(song));
  ASSERT_EQ(other.size(), first.size());
  EXPECT_NE(PcmDigest(other), PcmDigest(first));
  size_t differing = 0;
  for (size_t i = 0; i < first.size(); ++i) differing += first[i] != other[i];
  EXPECT_GT(differing, first.size() / 2) << "a new seed is a new song, not a nudge";
}

TEST(SongRenderer, RefusesALengthOrTempoOfZero) {
  SongSpec song = *FindSong("neon_steps");
  eng::LogCapture log;
  song.seconds = 0.0;
  EXPECT_EQ(RenderSong(song).Frames(), 0);
  song.seconds = 5.0;
  song.bpm = 0.0;
  EXPECT_EQ(RenderSong(song).Frames(), 0);
  EXPECT_EQ(log.Count(eng::LogChannel::Error, "cannot render 'neon_steps'"), 2);
}

}  // namespace
}  // namespace quor::songgen
