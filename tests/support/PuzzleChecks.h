#pragma once
// The checks every shipped level from kFirstPuzzleLevel on must pass, besides being won by its
// recorded solution without a death:
//   (a) the solution uses at least one of the level's elements: its replay summary's
//       "elementsUsed"."byKind" is not empty (ElementUseProblem);
//   (b) the lazy player does not win it (LazyWalkerScript).
//
// The lazy player: what someone who ignores a level's puzzle tries first. Read off the level's
// map: where each character starts and where its own door is (its FireDoor or IceDoor, else the
// SharedDoor or the Cage both go to). Each character in turn (the one the map starts with first,
// unless the other stands in its way; then a swap to the other) walks straight towards its door
// at full speed, as far as the door is, then stands; a last swap, and both wait. The ways it walks:
//   - "walk": plainly, no jump;
//   - "hop": jumping all the way (a jump every half second), over whatever a jump clears;
//   - "push on": jumping all the way and then on against whatever stops it, for three more
//     seconds (a door by a wall, a step, a closed way).
// A level from 11 on must be won by none of them: its puzzle has to be used. The scripts are
// input scripts (docs/replays.md) for `frostfire replay`.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace testing_support {

inline constexpr int kFirstPuzzleLevel = 11;

// Check (a) on the replay summary of a level's solution: what is wrong, or "" when it used an
// element.
inline std::string ElementUseProblem(const nlohmann::json& summary) {
    const nlohmann::json* byKind = nullptr;
    if (summary.contains("elementsUsed") && summary["elementsUsed"].contains("byKind"))
        byKind = &summary["elementsUsed"]["byKind"];
    if (!byKind) return "the replay summary has no \"elementsUsed\".\"byKind\"";
    if (byKind->empty())
        return "its solution uses no element (\"elementsUsed\".\"byKind\" is empty): the doors "
               "are reached without the level's puzzle";
    return {};
}

// Where the lazy player's characters start and go, in map units (x right, y down).
struct LazyGoals {
    bool fireStarts = true;  // the map's "fire" property
    std::optional<glm::vec2> fire, ice, fireDoor, iceDoor;
};

namespace lazy_detail {

inline void Collect(const nlohmann::json& layers, glm::vec2 offset, float ppu, LazyGoals& g,
                    std::optional<glm::vec2>& shared) {
    for (const nlohmann::json& layer : layers) {
        const glm::vec2 at = offset + glm::vec2(layer.value("offsetx", 0.0f) / ppu,
                                                layer.value("offsety", 0.0f) / ppu);
        Collect(layer.value("layers", nlohmann::json::array()), at, ppu, g, shared);
        for (const nlohmann::json& o : layer.value("objects", nlohmann::json::array())) {
            const std::string type = o.value("type", o.value("class", ""));
            const glm::vec2 p = at + glm::vec2(o.value("x", 0.0f), o.value("y", 0.0f)) / ppu;
            if (type == "FireCharacter") g.fire = p;
            if (type == "IceCharacter") g.ice = p;
            if (type == "FireDoor") g.fireDoor = p;
            if (type == "IceDoor") g.iceDoor = p;
            if (type == "SharedDoor" || type == "Cage") shared = p;
        }
    }
}

}  // namespace lazy_detail

// The starts and doors of a map file; nothing set for a map that does not read.
inline LazyGoals ReadLazyGoals(const std::filesystem::path& map) {
    LazyGoals g;
    std::ifstream in(map);
    const nlohmann::json m = nlohmann::json::parse(in, nullptr, false);
    if (m.is_discarded()) return g;
    float ppu = 32.0f;
    for (const nlohmann::json& p : m.value("properties", nlohmann::json::array())) {
        if (p.value("name", "") == "pixelsPerUnit" && p["value"].is_number())
            ppu = p["value"].get<float>();
        if (p.value("name", "") == "fire" && p["value"].is_boolean())
            g.fireStarts = p["value"].get<bool>();
    }
    std::optional<glm::vec2> shared;
    lazy_detail::Collect(m.value("layers", nlohmann::json::array()), {0.0f, 0.0f}, ppu, g, shared);
    if (!g.fireDoor) g.fireDoor = shared;
    if (!g.iceDoor) g.iceDoor = shared;
    return g;
}

enum class LazyWay { Walk, Hop, PushOn };

inline const char* LazyWayName(LazyWay way) {
    switch (way) {
        case LazyWay::Walk:
            return "walk";
        case LazyWay::Hop:
            return "hop";
        case LazyWay::PushOn:
            return "push on";
    }
    return "?";
}

// The lazy player's input script for a map's starts and doors, walking `way`.
inline nlohmann::json LazyWalkerScript(const LazyGoals& g, LazyWay way) {
    constexpr double kSpeed = 6.0;  // units a second at full horizontal input
    constexpr int kFps = 60, kJumpEvery = 30, kJumpHold = 6, kPushOn = 3 * kFps, kRest = 30;
    nlohmann::json axes = nlohmann::json::array(), buttons = nlohmann::json::array();
    int t = 1;
    auto leg = [&](const std::optional<glm::vec2>& from, const std::optional<glm::vec2>& to) {
        if (!from || !to) return;
        const float dx = to->x - from->x;
        int n = std::max(1, static_cast<int>(std::lround(std::abs(dx) / kSpeed * kFps)));
        if (way == LazyWay::PushOn) n += kPushOn;
        axes.push_back({{"name", "Horizontal"},
                        {"from", t},
                        {"to", t + n - 1},
                        {"value", dx < 0 ? -1.0 : 1.0}});
        if (way != LazyWay::Walk)
            for (int f = t; f < t + n; f += kJumpEvery) {
                axes.push_back(
                    {{"name", "Jump"}, {"from", f}, {"to", f + kJumpHold - 1}, {"value", 1}});
                buttons.push_back({{"name", "Jump"}, {"from", f}, {"to", f + kJumpHold - 1}});
            }
        t += n + kRest;
    };
    auto swap = [&] {
        buttons.push_back({{"name", "Swap"}, {"from", t}, {"to", t}});
        t += kRest;
    };
    // Whether `other` stands in the way from `from` to `to`.
    auto inTheWay = [](const std::optional<glm::vec2>& from, const std::optional<glm::vec2>& to,
                       const std::optional<glm::vec2>& other) {
        return from && to && other && std::min(from->x, to->x) < other->x &&
               other->x < std::max(from->x, to->x);
    };
    // The starting character first, unless the other stands in its way and not it in the
    // other's: then the other goes first.
    bool fireFirst = g.fireStarts;
    const bool fireBlocked = inTheWay(g.fire, g.fireDoor, g.ice);
    const bool iceBlocked = inTheWay(g.ice, g.iceDoor, g.fire);
    if (fireBlocked != iceBlocked) fireFirst = iceBlocked;
    if (fireFirst != g.fireStarts) swap();
    if (fireFirst) {
        leg(g.fire, g.fireDoor);
        swap();
        leg(g.ice, g.iceDoor);
    } else {
        leg(g.ice, g.iceDoor);
        swap();
        leg(g.fire, g.fireDoor);
    }
    swap();
    return {{"version", 1},
            {"comment", std::string("the lazy player: ") + LazyWayName(way) + " to the doors"},
            {"frameTime", 1.0 / kFps},
            {"frames", t + 4 * kFps},
            {"axes", axes},
            {"buttons", buttons}};
}

}  // namespace testing_support
