/*
 * Answers how a skin is obtained by searching GameConfig's lists on each call; it keeps no state
 * of its own. Tab and rescue questions build on ShopTypeOf and RescuePosition, so a change to the
 * lists shows up in both.
 */
#include "game/skins/SkinCatalogue.h"

#include <algorithm>
#include <iterator>

#include "game/core/GameConfig.h"

namespace game {
namespace {

template <class List>
bool Holds(const List& list, int skin) {
    return std::find(list.begin(), list.end(), skin) != list.end();
}

}  // namespace

std::optional<SkinShopType> ShopTypeOf(int skin) {
    // The order decides for a skin held by several lists: premium wins over rescue, and rescue
    // over coin.
    if (Holds(GameConfig::skinPremiumDefaults, skin)) return SkinShopType::Premium;
    if (Holds(GameConfig::skinRescueDefaults, skin)) return SkinShopType::Rescue;
    if (Holds(GameConfig::skinCoinDefaults, skin)) return SkinShopType::Coin;
    return std::nullopt;
}

bool IsSkinOfType(int skin, SkinShopType type) {
    // An empty optional equals no type, so skin 0 belongs to no tab.
    return ShopTypeOf(skin) == type;
}

int RescuePosition(int skin) {
    const auto& list = GameConfig::skinRescueDefaults;
    const auto it = std::find(list.begin(), list.end(), skin);
    return it == list.end() ? -1 : static_cast<int>(std::distance(list.begin(), it));
}

int RescueLevelOf(int skin) {
    const int position = RescuePosition(skin);
    // The two lists run in parallel, so skinRescueLv needs an entry for each rescue position.
    return position < 0 ? -1 : GameConfig::skinRescueLv[static_cast<std::size_t>(position)];
}

int FirstSkinOfTab(SkinShopType tab, int selectedSkin) {
    if (IsSkinOfType(selectedSkin, tab)) return selectedSkin;
    switch (tab) {
        case SkinShopType::Premium:
            // The lead skin is the list's first entry, so reordering a list changes its tab's
            // preview; the lists must not be empty.
            return GameConfig::skinPremiumDefaults.front();
        case SkinShopType::Rescue:
            return GameConfig::skinRescueDefaults.front();
        case SkinShopType::Coin:
            return GameConfig::skinCoinDefaults.front();
    }
    return 0;
}

std::vector<int> CoinSkinsNotOwned() {
    std::vector<int> left;
    for (int skin : GameConfig::skinCoinDefaults)
        if (!GameConfig::IsUnlockedSkin(skin)) left.push_back(skin);
    return left;
}

}  // namespace game
