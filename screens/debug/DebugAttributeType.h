/*
 * Lists the debug panel's actions and pairs each one with its button text. DebugWnd walks the
 * array once to build a DebugItem per entry, so the array order is the button order on screen. The
 * size 21 is written out by hand: a new action needs an enum member, an array entry and a larger
 * size, since an entry left out would be filled with AutoMove and an empty label.
 */
#pragma once
// The debug panel's actions, each with its button label. Members from kInputTypes on read a
// number from the item's own input field. The labels are developer texts and stay untranslated.
#include <array>
#include <string_view>

// The values are split in two ranges, 0 to 16 (13 is not used) for plain taps and 100 upwards for
// number actions, so the value of a new member decides which kind it is.
enum class DebugAttributeType {
  AutoMove = 0,
  AutoMoveWithClose = 1,
  AllUnlockThreeStar = 2,
  ClearData = 3,
  AddCoin1000 = 4,
  UnlockAllSong = 5,
  ShowFrameRate = 6,
  PerformanceSwitch = 7,
  AdDebug = 8,
  ChangeLanguage = 9,
  ShowLog = 10,
  ReloadConfig = 11,
  AdMax = 12,
  GreenBack = 14,
  GreenItem = 15,
  ShowLogLibrary = 16,
  AddCoinx = 100,
  AddStar = 101,
  SetFrameRate = 102,
  ChangeChannel = 103,
  AddTotalRevenue = 104,
};

// DebugItem::Init compares against this: GreenBack (14) is below it and loses its input field,
// AddStar (101) keeps it.
inline constexpr int kInputTypes = 100;

// attrName only views its text, so it must point at something that lives as long as the program,
// as the string literals do.
struct DebugDoorAttribute {
  DebugAttributeType type;
  std::string_view attrName;
};

// In declaration order.
inline constexpr std::array<DebugDoorAttribute, 21> kDebugAttributes = {{
    {DebugAttributeType::AutoMove, "自动跑"},
    {DebugAttributeType::AutoMoveWithClose, "自动跑<切屏自动取消>"},
    {DebugAttributeType::AllUnlockThreeStar, "全部歌曲3星+解锁"},
    {DebugAttributeType::ClearData, "清数据"},
    {DebugAttributeType::AddCoin1000, "加1000钻"},
    {DebugAttributeType::UnlockAllSong, "解锁所有歌曲"},
    {DebugAttributeType::ShowFrameRate, "显示帧率"},
    {DebugAttributeType::PerformanceSwitch, "性能开关"},
    {DebugAttributeType::AdDebug, "广告后门"},
    {DebugAttributeType::ChangeLanguage, "设置多语言"},
    {DebugAttributeType::ShowLog, "开启Log"},
    {DebugAttributeType::ReloadConfig, "切换语言读取配置表"},
    {DebugAttributeType::AdMax, "到达广告上限"},
    {DebugAttributeType::GreenBack, "绿幕"},
    {DebugAttributeType::GreenItem, "琴键绿幕"},
    {DebugAttributeType::ShowLogLibrary, "打开log窗口"},
    {DebugAttributeType::AddCoinx, "加x钻"},
    {DebugAttributeType::AddStar, "加x星"},
    {DebugAttributeType::SetFrameRate, "限x帧"},
    {DebugAttributeType::ChangeChannel, "切换渠道"},
    {DebugAttributeType::AddTotalRevenue, "增加太极价值"},
}};
