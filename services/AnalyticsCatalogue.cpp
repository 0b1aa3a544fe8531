/*
 * Translates the three analytics enums into the names sent with events, using one table per enum
 * and a shared search. The overload chosen by the argument's type picks the table. The returned
 * views point at string literals, so they stay valid for the whole run.
 */
#include "services/AnalyticsCatalogue.h"

#include <algorithm>
#include <utility>

namespace {

// N is deduced from the array, so a row can be added without changing a count. The search goes by
// value, not by position, so row order and gaps in the numbers do not matter; with duplicate rows
// the first wins.
template <class E, std::size_t N>
std::string_view NameIn(const std::pair<E, std::string_view> (&table)[N], E value) {
  auto found = std::find_if(std::begin(table), std::end(table),
                            [value](const auto& row) { return row.first == value; });
  // A value without a row gives an empty view, not an error.
  return found == std::end(table) ? std::string_view() : found->second;
}

using T = Event_DataType;
// Each new member needs a row here too: a forgotten one still compiles and is then sent with an
// empty name. The numbers 18 and 19 have no member.
constexpr std::pair<T, std::string_view> kEvents[] = {
    {T::device_active, "device_active"},
    {T::game_start, "game_start"},
    {T::load_ta_success, "load_ta_success"},
    {T::enter_game_success, "enter_game_success"},
    {T::page_show, "page_show"},
    {T::button_click, "button_click"},
    {T::game_play, "game_play"},
    {T::game_finish, "game_finish"},
    {T::click_revive, "click_revive"},
    {T::click_revive_success, "click_revive_success"},
    {T::song_load_request, "song_load_request"},
    {T::song_load_success, "song_load_success"},
    {T::song_load_fail, "song_load_fail"},
    {T::ads_request, "ads_request"},
    {T::ads_request_fail, "ads_request_fail"},
    {T::ads_request_success, "ads_request_success"},
    {T::ads_show, "ads_show"},
    {T::ads_show_success, "ads_show_success"},
    {T::ad_revenue, "ad_revenue"},
    {T::coinunlock_success, "coinunlock_success"},
    {T::advunlock_sucess, "advunlock_sucess"},
    {T::click_equip, "click_equip"},
    {T::show_fever, "show_fever"},
    {T::adi_isready, "adi_isready"},
    {T::show_miss, "show_miss"},
    {T::get_starreward, "get_starreward"},
    {T::show_reviveadi, "show_reviveadi"},
};

using P = Event_DataPage;
// The number 14 is skipped by the enum, so Event_DataPage(14) finds no row and gives "".
constexpr std::pair<P, std::string_view> kPages[] = {
    {P::main, "main"},       {P::shop, "shop"},
    {P::setting, "setting"}, {P::prepare, "prepare"},
    {P::ingame, "ingame"},   {P::revive, "revive"},
    {P::result, "result"},   {P::freeskin, "freeskin"},
    {P::rate, "rate"},       {P::insuffcient, "insuffcient"},
    {P::guide, "guide"},     {P::freeweapon, "freeweapon"},
    {P::freecat, "freecat"}, {P::recommend, "recommend"},
    {P::diy, "diy"},         {P::adi_page, "adi_page"},
    {P::free, "free"},
};

using U = UserProperty;
// The numbers 4 and 7 are likewise unassigned. These texts become keys of user properties, so
// changing one starts a separate property.
constexpr std::pair<U, std::string_view> kUserProperties[] = {
    {U::total_game_time, "total_game_time"}, {U::total_game_play, "total_game_play"},
    {U::total_star, "total_star"},           {U::diamond, "diamond"},
    {U::total_adv_show, "total_adv_show"},   {U::total_adi_show, "total_adi_show"},
    {U::total_song, "total_song"},
};

}  // namespace

std::string_view ToString(Event_DataType type) {
  return NameIn(kEvents, type);
}
std::string_view ToString(Event_DataPage page) {
  return NameIn(kPages, page);
}
std::string_view ToString(UserProperty property) {
  return NameIn(kUserProperties, property);
}
