#pragma once

// The archives of AssetBundleMgr, by the file they are read from.
enum class AssetBundleType : int {
  MusicBGM = 0,  // "songs"
  MuiscFx = 1,   // "fx"
};
