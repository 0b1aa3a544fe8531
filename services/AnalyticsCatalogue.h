#pragma once
// The event catalogue of the tracking channel: event names and page names are the member names of
// these enums, and the numbers are fixed (some are unused on purpose).
#include <string_view>

enum class Event_DataType : int {
  device_active = 0,
  game_start = 1,
  load_ta_success = 2,
  enter_game_success = 3,
  page_show = 4,
  button_click = 5,
  game_play = 6,
  game_finish = 7,
  click_revive = 8,
  click_revive_success = 9,
  song_load_request = 10,
  song_load_success = 11,
  song_load_fail = 12,
  ads_request = 13,
  ads_request_fail = 14,
  ads_request_success = 15,
  ads_show = 16,
  ads_show_success = 17,
  ad_revenue = 20,
  coinunlock_success = 21,
  advunlock_sucess = 22,
  click_equip = 23,
  show_fever = 24,
  adi_isready = 25,
  show_miss = 26,
  get_starreward = 27,
  show_reviveadi = 28,
};

enum class Event_DataPage : int {
  main = 0,
  shop = 1,
  setting = 2,
  prepare = 3,
  ingame = 4,
  revive = 5,
  result = 6,
  freeskin = 7,
  rate = 8,
  insuffcient = 9,
  guide = 10,
  freeweapon = 11,
  freecat = 12,
  recommend = 13,
  diy = 15,
  adi_page = 16,
  free = 17,
};

enum class UserProperty : int {
  total_game_time = 0,
  total_game_play = 1,
  total_star = 2,
  diamond = 3,
  total_adv_show = 5,
  total_adi_show = 6,
  total_song = 8,
};

// The member name; "" for a number that is no member.
std::string_view ToString(Event_DataType type);
std::string_view ToString(Event_DataPage page);
std::string_view ToString(UserProperty property);
