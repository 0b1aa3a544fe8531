/*
 * Gives the rest of the game one place for its fixed texts and a few numbers, with functions for
 * values that have to be built at run time: paths, version names, a colour and two tables. The
 * constants are views over string literals, so they need no allocation and are ready before any
 * code runs. Path functions take a bare file name and add folder and ending themselves. The tables
 * come back as references that stay valid until the program's statics are destroyed.
 */
#pragma once
// Shared names of the game: folders, resource groups, scenes, pages, sounds, pooled objects and
// test groups. The texts are stored, sent or used as file names, so they never change.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Color.h"

// All members are static, so the struct serves as a namespace and no object of it is needed.
struct Const {
  // ---- folders and resource groups ----
  static constexpr std::string_view ResTables = "tables";
  // The folder names carry no slash at the end because the path functions put one between folder
  // and file.
  static constexpr std::string_view SongPath = "Songs";
  static constexpr std::string_view NotePath = "Notes";
  static constexpr std::string_view ImagePath = "Images";
  // Feeds FILE_VERSION and RES_GROUP_CONFIG, dash included. RES_GROUP below spells the same number
  // out by itself, so a change of version has to be made in both places.
  static constexpr std::string_view RES_VER = "-117";
  static constexpr std::string_view RES_GROUP = "game-117";
  static constexpr std::string_view RES_GROUP_RES = "resources";
  static constexpr std::string_view RES_GROUP1 = "music";

  static constexpr float WaitForTime = 10.0f;
  static constexpr float StartTimer = 1.0f;
  // ConstantData has a constant of the same name and value, but the two are independent: changing
  // one leaves the other as it was.
  static constexpr float UI_Fade_Time = 1.0f;

  // "allver-117.ver.txt": the version index of every group.
  static std::string FILE_VERSION();
  // "config-117": the group of configuration texts loaded at start-up.
  static std::string RES_GROUP_CONFIG();
  // A function rather than a constant because the colour is parsed from the text "#FF5353", again
  // on each call.
  static eng::Color RedColor();

  // The argument is only read during the call and the answer owns its text, so a view of a
  // temporary string may be passed.
  static std::string GetSongPath(std::string_view file);   // Songs/<file>.mp3
  static std::string GetNotePath(std::string_view file);   // Notes/<file>.txt
  static std::string GetTablePath(std::string_view file);  // tables/<file>.txt
  static std::string GetImagePath(std::string_view file);  // Images/<file>.png
  // Already a complete path, with its folder written in place, so it doesn't go through the
  // joining that the other path functions share.
  static std::string GetLanguagePath() { return "Translator/Languages.txt"; }

  // Daily ad-value thresholds in US dollars by country, used until the threshold file is read.
  // Index i is the Top(10 i + 10) Percent mark.
  static const std::map<std::string, std::vector<double>, std::less<>>& AdLTV_OneDay_Top_Dic();

  // ---- scenes ----
  static constexpr std::string_view HomeScene = "Home";
  static constexpr std::string_view Game01Scene = "Game01";
  static constexpr std::string_view Game02Scene = "Game02";
  static constexpr std::string_view Game03Scene = "Game03";

  // ---- pages ----
  static constexpr std::string_view MainPage = "MainWnd";
  // Page texts mostly repeat the constant's name, but MainPage is "MainWnd"; use the constants
  // instead of writing the text from the name.
  static constexpr std::string_view ShopPage = "ShopPage";
  static constexpr std::string_view SettingPage = "SettingPage";
  static constexpr std::string_view PausePage = "PausePage";
  static constexpr std::string_view ParePage = "ParePage";
  static constexpr std::string_view PlayGamePage = "PlayGamePage";
  static constexpr std::string_view LanguagePage = "LanguagePage";
  static constexpr std::string_view AboutUsPage = "AboutUsPage";

  // ---- object tags ----
  static constexpr std::string_view Tag_PathItem = "PathItem";
  static constexpr std::string_view Tag_Player = "Player";
  static constexpr std::string_view Tag_EndFlag = "EndFlag";
  static constexpr std::string_view Tag_DeathFlag = "DeathFlag";

  // ---- effect ids ----
  static constexpr std::string_view effect_TouchLine = "1000";
  static constexpr std::string_view effect_BGCricle = "1001";
  static constexpr std::string_view effect_BGLine = "1002";
  static constexpr std::string_view effect_clickEffect = "1003";
  // The numbers in the mainWnd names don't follow the ids: 1 to 6 stand for 1004, 1008, 1010,
  // 1026, 1030 and 1031. An id can't be computed from the name, and the ids are text, not
  // integers.
  static constexpr std::string_view effect_mainWnd1 = "1004";
  static constexpr std::string_view effect_UIPerfect = "1005";
  static constexpr std::string_view effect_LongPress = "1006";
  static constexpr std::string_view effect_mainWnd2 = "1008";
  static constexpr std::string_view effect_mainWnd3 = "1010";
  static constexpr std::string_view effect_uiStarPS = "1011";
  static constexpr std::string_view effect_mainWnd4 = "1026";
  static constexpr std::string_view effect_mainWnd5 = "1030";
  static constexpr std::string_view effect_mainWnd6 = "1031";

  // ---- sprite atlases ----
  static constexpr std::string_view SongImage = "SongImage";
  static constexpr std::string_view SkinImage = "SkinImage";
  static constexpr std::string_view UIFont = "UIFont";
  static constexpr std::string_view PlayingSprite = "PlayingSprite";
  static constexpr std::string_view MainUIBG = "MainUIBG";

  // ---- sounds ----
  static constexpr std::string_view sound_1101 = "sound_1101";
  static constexpr std::string_view sound_2001 = "sound_2001";
  static constexpr std::string_view sound_2002 = "sound_2002";
  static constexpr std::string_view sound_2003 = "sound_2003";
  static constexpr std::string_view sound_2004 = "sound_2004";
  static constexpr std::string_view sound_2005 = "sound_2005";
  // The numbering jumps from 2005 to 2008, so a loop that counts through the names would ask for
  // sounds that have no constant here.
  static constexpr std::string_view sound_2008 = "sound_2008";
  static constexpr std::string_view sound_2009 = "sound_2009";
  static constexpr std::string_view sound_2010 = "sound_2010";
  static constexpr std::string_view sound_diamondFx = "bonus_diamond";
  static constexpr std::string_view sound_death = "death";
  static constexpr std::string_view sound_hitgold = "hitgold";
  // From sound_diamondFx on, name and text can differ, as here. The spelling "bounstime" is part
  // of the key and must stay exactly so.
  static constexpr std::string_view sound_goldStart = "bounstime";
  static constexpr std::string_view sound_goldExplore = "gift_coin";

  // ---- pooled objects ----
  static constexpr std::string_view gameItem = "GameItem";
  static constexpr std::string_view gameRoad = "GameRoad";
  // The text is "GameTouch", shorter than the constant's name suggests.
  static constexpr std::string_view gameTouchLine = "GameTouch";
  static constexpr std::string_view gameDeathItem = "GameDeathItem";
  static constexpr std::string_view gameStart = "GameStart";
  static constexpr std::string_view gameItemGold = "GameItemGold";

  // ---- test groups ----
  static constexpr std::string_view defaultChannel = "default";
  static constexpr std::string_view defaultNewChannel = "defaultnew";
  // This group and the three after it are not in ChannelList, which holds only the two defaults
  // above; code that walks the list won't meet them.
  static constexpr std::string_view starrewardChannel = "star5";
  static constexpr std::string_view iossongChannel = "iossong";
  static constexpr std::string_view endlessChannel = "endless";
  static constexpr std::string_view revivewillChannel = "revivewill";
  static const std::vector<std::string_view>& ChannelList();
};
