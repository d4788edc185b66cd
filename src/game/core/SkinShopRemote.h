#pragma once
// Remote shop settings ("new_shop_remote"): which shops the home screen offers and the skins of
// the personal item cards with the number of ads each needs. Exchanged as one JSON object whose
// member names are the field names below.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct SkinShopRemote {
    bool isUsePersonalShop = true;
    bool isUseLevelShop = true;
    std::vector<int> skinIndex{2, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24};
    std::vector<int> skinPercent{7, 4, 4, 5, 7, 4, 5, 4, 4, 4, 6, 3, 4, 4, 6, 7, 7};

    std::string ToJson() const;
    // Missing members keep their defaults; nullopt (and *error) for a non-object or a wrong type.
    static std::optional<SkinShopRemote> FromJson(std::string_view text,
                                                  std::string* error = nullptr);
};

}  // namespace game
