#pragma once
// The template components of the two skin shops (the home page and the pre-game list).
void RegisterSkinShopComponents();
