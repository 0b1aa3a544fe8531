// quor-sfxgen OUT_DIR: writes every sound effect of the game, and the music-offset page's click
// track, as OUT_DIR/<name>.wav
// (content/Resources/Music/Fx is where the game looks for them).
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/songgen/AudioFileWriter.h"
#include "tools/songgen/Pcm.h"
#include "tools/songgen/SoundEffects.h"

int main(int argc, char** argv) {
  using namespace quor::songgen;
  const std::string arg = argc == 2 ? argv[1] : "";
  if (arg == "--help" || arg == "-h") {
    std::printf("usage: quor-sfxgen OUT_DIR\n  writes every sound effect as OUT_DIR/<name>.wav\n");
    return 0;
  }
  // An option where the folder belongs would otherwise become a folder of that name.
  if (argc != 2 || arg.empty() || arg.front() == '-') {
    std::fprintf(stderr, "usage: quor-sfxgen OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int failed = 0;
  for (const SoundEffect& effect : SoundEffects()) {
    const StereoBuffer audio = RenderSoundEffect(effect.name);
    const std::string path = (out / (effect.name + ".wav")).string();
    if (!WriteSongFile(path, ToPcm16(audio), FileFormat::Wav, effect.name)) {
      ++failed;
      continue;
    }
    std::printf("%s: %.2f s, %s\n", effect.name.c_str(), audio.Frames() / 44100.0, effect.what.c_str());
  }
  const StereoBuffer clicks = RenderCalibrationClip();
  const std::string clickPath = (out / (std::string(kCalibrationClipName) + ".wav")).string();
  if (!WriteSongFile(clickPath, ToPcm16(clicks), FileFormat::Wav, kCalibrationClipName)) ++failed;
  return failed ? 1 : 0;
}
