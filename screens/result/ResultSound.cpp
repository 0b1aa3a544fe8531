/*
 * Plays an effect through the hook if set, otherwise through AudioMgr if one exists.
 */
#include "screens/result/ResultSound.h"

#include "gameplay/AudioMgr.h"

void ResultSound::Play(const std::string& name, bool ignoreFx) {
  if (play) {
    play(name, ignoreFx);
    return;
  }
  if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySoundFx(name, false, false, ignoreFx);
}
