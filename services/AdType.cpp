/*
 * Turns an ad reason into its enumerator's exact spelling, "ReusltAd" included, with a switch that
 * has no default.
 */
#include "services/AdType.h"

std::string_view AdTypeName(AdType type) {
  switch (type) {
    case AdType::UnlockSong:
      return "UnlockSong";
    case AdType::Revive:
      return "Revive";
    case AdType::NoEnoughCoin:
      return "NoEnoughCoin";
    case AdType::UnlockSkin:
      return "UnlockSkin";
    case AdType::ReusltAd:
      return "ReusltAd";
    case AdType::TagChanged:
      return "TagChanged";
    case AdType::AdHp:
      return "AdHp";
    case AdType::AddCustomMusic:
      return "AddCustomMusic";
    case AdType::PrepareAd:
      return "PrepareAd";
    case AdType::waitForADI:
      return "waitForADI";
  }
  // Reached only by a number outside the enum, such as AdType(10) made by a cast.
  return "";
}
