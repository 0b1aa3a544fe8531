#pragma once
// The player's country, stored once at start-up for the revenue reports ("GamePlayCountry").
class PlayCountry {
 public:
  // While none is stored, asks the locale and stores its first two characters. A failed query
  // stores nothing, so the next start asks again.
  static void StoreOnce();
};
