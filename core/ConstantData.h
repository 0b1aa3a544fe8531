/*
 * Holds design numbers, colours, paths and sound names as compile-time constants, beside one
 * setting that lives outside the struct. That setting is reached through a getter and a setter
 * which go to the settings store on each call, so a new value is seen by the next read. No object
 * is needed, as all members are static.
 */
#pragma once
// Design constants of the game. Only UI_Fade_Time is read; the rest documents the design.
#include <string_view>

#include "engine/kernel/Color.h"

struct ConstantData {
  // The design resolution, portrait.
  static constexpr int Width = 1080;
  // With Width this makes a 9 to 16 portrait canvas: 1080 / 1920 = 0.5625.
  static constexpr int Height = 1920;
  // Seconds of the fade of UI items.
  static constexpr float UI_Fade_Time = 1.0f;
  static constexpr float gameSpeed = 15.0f;

  // Channels run from 0 to 1 in the order red, green, blue, alpha, and are bytes divided by 255:
  // 253 / 255 = 0.99215686 and 209 / 255 = 0.81960785.
  static constexpr eng::Color YellowBtn{0.99215686f, 0.81960785f, 0.0f, 1.0f};
  static constexpr eng::Color PurpleBtn{0.99215686f, 0.29803923f, 0.6509804f, 1.0f};
  static constexpr eng::Color BlueBtn{0.15686275f, 0.8509804f, 1.0f, 1.0f};
  static constexpr eng::Color EasyColor{0.0f, 0.7058824f, 1.0f, 1.0f};
  static constexpr eng::Color HardColor{0.7294118f, 0.0f, 1.0f, 1.0f};
  static constexpr eng::Color ExpertColor{1.0f, 0.19215687f, 0.31764707f, 1.0f};
  static constexpr eng::Color ChallengeColor{1.0f, 0.8039216f, 1.0f, 1.0f};

  static constexpr int Frame_Setting = 60;
  static constexpr int Vibrate_Time_Fierce = 45;
  static constexpr float Settlement_Star_Interval = 0.4f;
  static constexpr int ScoreToAddDiamondView = 2000;
  static constexpr int AddDiamondNumView = 10;
  static constexpr int MaxDailyRewardNum = 7;
  static constexpr int MaxPopWndCount = 2;
  static constexpr float WaitAttackAnimTime = 0.18f;
  static constexpr float UVRatio = 0.25f;
  // Four numbers here agree with each other: colorNum 4 times colorHeightOne 128 is colorHeight
  // 512, and UVRatio 0.25 is 1 / 4. None is computed from the others, so they have to be changed
  // together.
  static constexpr int colorNum = 4;
  static constexpr int colorHeightOne = 128;
  static constexpr int colorHeight = 512;
  static constexpr int areaOffsetR = 8;
  static constexpr int areaOffsetL = 8;

  // The icon paths end with a slash, unlike the folder names in Const, so a file name is appended
  // directly.
  static constexpr std::string_view ClothIconPath = "HumanSkin/ClothIcon/";
  static constexpr std::string_view SwordIconPath = "HumanSkin/SwordIcon/";
  static constexpr std::string_view SkateIconPath = "HumanSkin/SkateIcon/";
  static constexpr std::string_view SkateFolderName = "Skate";
  static constexpr std::string_view SwordFolderName = "Sword";

  static constexpr std::string_view Settlement_Star_Sound = "settlement_star";
  static constexpr std::string_view Ring_Hit_Sound = "hit";
  static constexpr std::string_view Tap_MainMenu_Sound = "tap_mainmenu";
  static constexpr std::string_view Add_Diamond_Sound = "add_diamond";
  static constexpr std::string_view Tap_Normal_Sound = "tap_normal";
  static constexpr std::string_view Diamond_Unlock_Sound = "diamond_unlock";
  static constexpr std::string_view Level_Up_Sound = "upgrade";
  static constexpr std::string_view Revive_Count_Sound = "count";
  static constexpr std::string_view cheer = "cheer";
  static constexpr std::string_view SettlementFailed = "SettlementFailed";

  static constexpr int firstSongId = 1001;
  static constexpr bool isSettingScene = false;

  // The settings-store float "RotateSensitive", default 1.5.
  static float RoateRate();
  // Stores the value as given, without limiting its range.
  static void SetRoateRate(float value);
};
