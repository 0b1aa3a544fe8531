/*
 * Builds the strings and tables of Const that can't be compile-time constants. Strings are made
 * anew on each call, while the two tables are made on the first call and then shared by reference.
 */
#include "core/Const.h"

#include "core/MyUtils.h"
#include "engine/kernel/Culture.h"

namespace {

// The extra 1 in the reserve is for the slash, so the path is built with a single allocation at
// most; folder must come without a slash of its own.
std::string Joined(std::string_view folder, std::string_view file, std::string_view ending) {
  std::string path;
  path.reserve(folder.size() + file.size() + ending.size() + 1);
  path.append(folder).append("/").append(file).append(ending);
  return path;
}

}  // namespace

std::string Const::FILE_VERSION() {
  return eng::Culture::Format("allver{0}.ver.txt", RES_VER);
}
// RES_VER brings its own dash, so none is added here.
std::string Const::RES_GROUP_CONFIG() {
  return "config" + std::string(RES_VER);
}
eng::Color Const::RedColor() {
  return MyUtils::HexToColor("#FF5353");
}

std::string Const::GetSongPath(std::string_view file) {
  return Joined(SongPath, file, ".mp3");
}
std::string Const::GetNotePath(std::string_view file) {
  return Joined(NotePath, file, ".txt");
}
std::string Const::GetTablePath(std::string_view file) {
  return Joined(ResTables, file, ".txt");
}
std::string Const::GetImagePath(std::string_view file) {
  return Joined(ImagePath, file, ".png");
}

const std::map<std::string, std::vector<double>, std::less<>>& Const::AdLTV_OneDay_Top_Dic() {
  // Kept as single-precision numbers widened to double, as the threshold file's reader produces
  // them: 0.073f is 0.0729999989... and a revenue of exactly 0.073 already reaches it.
  static const std::map<std::string, std::vector<double>, std::less<>> table{
      {"US", {0.073f, 0.1f, 0.136f, 0.193f, 0.305f}},
      {"VN", {0.011f, 0.015f, 0.02f, 0.03f, 0.049f}},
      {"RU", {0.012f, 0.017f, 0.023f, 0.033f, 0.053f}},
  };
  return table;
}

// Lists two of the six test groups; a new constant in the header doesn't join the list by itself.
const std::vector<std::string_view>& Const::ChannelList() {
  static const std::vector<std::string_view> list{defaultChannel, defaultNewChannel};
  return list;
}
