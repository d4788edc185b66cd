#pragma once
// The list of promoted games, exchanged as the JSON object {"Moregames": [game, ...]} (see
// MoregameInfor for one game).
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/MoregameInfor.h"

namespace game {

class MoregameInfors {
public:
    std::vector<MoregameInfor> Moregames;

    bool operator==(const MoregameInfors&) const = default;

    std::string ToJson() const;

    // Parses the JSON text of the remote key `key` (named in messages). Empty text gives an
    // empty list silently. Text that is not JSON, or not an object with a "Moregames" list,
    // gives an empty list and an error line naming the key. A game entry that cannot be read
    // is left out with an error line naming the key, its position and the member; the other
    // games are kept.
    static MoregameInfors Parse(std::string_view text, std::string_view key);
};

}  // namespace game
