/*
 * Checks, replaces and looks up the attribution tokens. The static strings of the class are the
 * only store: Set writes to them through the pointers in Entries, and LevelCompleted reads them
 * directly, so a replaced token is used from the next lookup on.
 */
#include "game/core/AttributionToken.h"

#include <array>
#include <utility>

#include "engine/base/Log.h"

namespace game {
namespace {

using Entry = std::pair<std::string_view, std::string*>;

// Each row points at the live field instead of copying it. The array size has to equal the number
// of rows: a spare row would hold an empty name and a null pointer, and Set would write through
// that pointer when given an empty name.
const std::array<Entry, 12>& Entries() {
    static const std::array<Entry, 12> kEntries = {{
        {"inter_click", &AttributionToken::inter_click},
        {"inter_impression", &AttributionToken::inter_impression},
        {"reward_click", &AttributionToken::reward_click},
        {"reward_completed", &AttributionToken::reward_completed},
        {"reward_impression", &AttributionToken::reward_impression},
        {"lv1_completed", &AttributionToken::lv1_completed},
        {"lv5_completed", &AttributionToken::lv5_completed},
        {"lv10_completed", &AttributionToken::lv10_completed},
        {"lv15_completed", &AttributionToken::lv15_completed},
        {"lv20_completed", &AttributionToken::lv20_completed},
        {"lv25_completed", &AttributionToken::lv25_completed},
        {"lv30_completed", &AttributionToken::lv30_completed},
    }};
    return kEntries;
}

}  // namespace

bool AttributionToken::IsWellFormed(std::string_view token) {
    // The length is tested first, then each character: "lv05c7" passes, while "LV05C7" and "lv5c7"
    // fail.
    if (token.size() != 6) return false;
    for (char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The name is looked up before the token is checked, so an unknown name with a malformed token is
// reported as an unknown name.
bool AttributionToken::Set(std::string_view name, std::string_view token) {
    for (const Entry& e : Entries()) {
        if (e.first != name) continue;
        if (!IsWellFormed(token)) {
            engine::Log::Warningf(
                "Attribution token '{}' for '{}' is not 6 lowercase letters or digits; "
                "keeping the previous token",
                token, name);
            return false;
        }
        *e.second = std::string(token);
        return true;
    }
    engine::Log::Warningf("Attribution token for '{}': no attribution event has that name", name);
    return false;
}

// Levels are matched exactly, not rounded down: 5 gives the lv5 token, 7 gives nothing. The result
// is a copy, unaffected by a later Set.
std::optional<std::string> AttributionToken::LevelCompleted(int level) {
    switch (level) {
        case 1:
            return lv1_completed;
        case 5:
            return lv5_completed;
        case 10:
            return lv10_completed;
        case 15:
            return lv15_completed;
        case 20:
            return lv20_completed;
        case 25:
            return lv25_completed;
        case 30:
            return lv30_completed;
        default:
            return std::nullopt;
    }
}

}  // namespace game
