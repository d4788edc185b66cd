#pragma once
// The skin catalogue: how each of the 27 skins is obtained, read from GameConfig's lists.
//
//   group    skins                                  how
//   default  0                                      always owned
//   premium  GameConfig::skinPremiumDefaults        rewards (calendar, wheel, lottery, words,
//                                                   personal item cards)
//   rescue   GameConfig::skinRescueDefaults         freeing the caged pair in a rescue level, or
//                                                   a rewarded ad once LevelUnlocked reaches the
//                                                   skin's rescue level
//   coin     GameConfig::skinCoinDefaults           the shop's random draw for coins
//
// The rescue list holds skin 1 twice (first and last); every lookup uses its first position,
// so skin 1's rescue level is skinRescueLv[0] (level 3).
#include <optional>
#include <vector>

namespace game {

// The shop's three tabs, in tab order.
enum class SkinShopType : int { Premium = 0, Rescue = 1, Coin = 2 };

// The shop tab of a skin: nullopt for skin 0 (the default) and for a number no list holds.
std::optional<SkinShopType> ShopTypeOf(int skin);
bool IsSkinOfType(int skin, SkinShopType type);

// The first position of a skin in the rescue list, -1 when it is not a rescue skin.
int RescuePosition(int skin);
// skinRescueLv at the skin's first rescue position: the level whose completion lets the shop
// give the skin for an ad; -1 when it is not a rescue skin.
int RescueLevelOf(int skin);

// The skin a tab previews when it opens: the worn skin when it belongs to the tab, else the
// tab's lead skin (premium 2, rescue 1, coin 10).
int FirstSkinOfTab(SkinShopType tab, int selectedSkin);

// The coin skins not owned yet (GameConfig::IsUnlockedSkin), in list order.
std::vector<int> CoinSkinsNotOwned();

}  // namespace game
