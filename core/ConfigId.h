#pragma once
// Ids of the design values in the global configuration table ("Tables/GlobalData"). The values
// are content; GlobalDataManager::GetConfigValue answers them by id. Two ids serve two readers
// each (22, 23): retuning one for its first use retunes the other.
namespace ConfigId {

inline constexpr int TouchLineHeight = 2;          // fraction of the canvas height; also the fever period
inline constexpr int MediumSensitivity = 3;        // also the default of the record "SensiciveSetting"
inline constexpr int PerfectDistance = 4;          // canvas units between a press and the touch line
inline constexpr int PassLineOffset = 5;           // tile lengths above the touch line
inline constexpr int RollbackDuration = 7;         // seconds
inline constexpr int ShortestLeadIn = 8;           // seconds before the music starts
inline constexpr int HoldGlowStartHeight = 9;      // canvas units
inline constexpr int StartMarkerHeight = 10;       // canvas units
inline constexpr int LoadingTips = 11;             // StringValue: tip keys separated by '/'
inline constexpr int SpawnLead = 12;               // tile lengths of travel before the note time
inline constexpr int AutoPlayPressDistance = 13;   // tile lengths below the touch line
inline constexpr int ReviveCountdown = 14;         // seconds
inline constexpr int TouchAreaExtension = 15;      // tile lengths above the tile
inline constexpr int ReviveSliderStart = 16;       // fraction of the canvas height
inline constexpr int ReviveSliderEnd = 17;         // fraction of the canvas height; also picks the end used
inline constexpr int ReviveSliderDuration = 18;    // seconds
inline constexpr int DefaultSkin = 19;             // skin id used while the saved skin is 0
inline constexpr int GoldTileCount = 20;           // gold tiles of the bonus stage
inline constexpr int VibrationInterval = 21;       // seconds between two vibrations
inline constexpr int LowSensitivity = 22;          // also the chart generator's chance of a long note
inline constexpr int HighSensitivity = 23;         // also one note speed of a generated chart
inline constexpr int GeneratedNoteSpeed = 24;      // the other note speed of a generated chart
inline constexpr int ImportedSongCoins = 25;       // coin reward of an imported song
inline constexpr int MirroredNoteChance = 26;      // chance of a second note in the mirrored lane
inline constexpr int ImportedSongDifficulty = 32;  // value x 10, truncated

}  // namespace ConfigId
