// The levels the game ships (content/levels/level_NNN.tmj): every map passes the content check,
// and every level's recorded solution (content/levels/solutions/level_NNN.json), played headless
// through the level scene as `frostfire replay --level N` plays it, wins the level with no
// death (from level 11 on, using one of the level's elements). A map change that breaks its
// solution (a moved ledge, a pool in the way) fails here.
// And when a level opens, no character, door, key or try-on pair lies under an on-screen
// control. The rarer pickups (pet, hint sign, try-on pair) each lie in some level, and every
// hint sign's text is in the language table and shows in the player's language. Every puzzle
// element is met again after the level that brings it in.
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/ValidateCommand.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/content/Translator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/HintOfItem.h"
#include "game/characters/KeyItem.h"
#include "game/core/TransitionFX.h"
#include "game/elements/ElementPrefabs.h"
#include "game/elements/ExitDoor.h"
#include "game/elements/SkinInGame.h"
#include "game/level/GamePrefabs.h"
#include "game/level/LevelScene.h"
#include "game/localisation/CustomLocalization.h"
#include "game/localisation/Languagemanager.h"
#include "support/CharacterTestRun.h"
#include "support/PuzzleChecks.h"
#include "support/SavedProfile.h"
#include "support/ShippedLevels.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ShippedMaps;

TEST(ShippedLevelsTest, EveryMapPassesTheCheckAndItsSolutionWinsTheLevelWithoutADeath) {
    engine::LogCapture quiet;
    const fs::path levels = fs::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "levels";
    const std::map<int, fs::path> maps = ShippedMaps();
    ASSERT_FALSE(maps.empty()) << "no level_NNN.tmj in " << levels;
    // The game plays the levels in order: they are numbered from 1 without a gap.
    EXPECT_EQ(maps.begin()->first, 1);
    EXPECT_EQ(maps.rbegin()->first, static_cast<int>(maps.size()));

    {
        engine::PrefabRegistry prefabs;
        game::RegisterGamePrefabs(prefabs);
        std::ostringstream out, err;
        EXPECT_EQ(app::RunValidateCommand(prefabs, {levels.string()}, out, err), 0)
            << out.str() << err.str();
    }

    for (const auto& [level, map] : maps) {
        SCOPED_TRACE(map.filename().string());
        const fs::path solution = levels / "solutions" / map.filename().replace_extension(".json");
        if (!fs::is_regular_file(solution)) {
            ADD_FAILURE() << "level " << level << " has no recorded solution " << solution;
            continue;
        }
        testing_support::TempDir data;
        testing::internal::CaptureStdout();
        const int code = app::Main({"replay", "--level", std::to_string(level), "--input",
                                    solution.string(), "--json", "--data-dir", data.path().string(),
                                    "--seed", "1", "--now", "2026-12-23T10:00:00"});
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0) << printed;
        const auto summary = nlohmann::json::parse(printed, nullptr, false);
        if (summary.is_discarded()) {
            ADD_FAILURE() << "level " << level << ": the replay printed no summary:\n" << printed;
            continue;
        }
        // It ran in the level's own scene, from the start.
        ASSERT_FALSE(summary["sceneLoads"].empty());
        EXPECT_EQ(summary["sceneLoads"][0]["name"], "Level" + std::to_string(level));
        EXPECT_EQ(summary["won"], true) << "level " << level << " not won; characters at the "
                                        << "end: " << summary["characters"].dump();
        for (const char* who : {"fire", "ice"})
            EXPECT_EQ(summary["characters"][who]["deaths"], 0)
                << "level " << level << ": the " << who << " character died";
        // From 11 on a level is a puzzle: its solution uses an element (the lazy player's side
        // of it is LevelPuzzleTest).
        if (level >= testing_support::kFirstPuzzleLevel) {
            EXPECT_EQ(testing_support::ElementUseProblem(summary), "") << "level " << level;
        }
    }
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
}

// --- nothing to play starts behind the on-screen controls -----------------------------------

// The screen box (window pixels, y down) of what an object draws, itself and its children.
std::optional<engine::UiRect> DrawnOnScreen(const engine::GameObject& o,
                                            const engine::Camera& camera) {
    std::optional<engine::Bounds> drawn;
    for (const engine::Renderer* r : o.GetComponentsInChildren<engine::Renderer>()) {
        if (!r->enabled()) continue;
        if (drawn)
            drawn->Encapsulate(r->worldBounds());
        else
            drawn = r->worldBounds();
    }
    if (!drawn) return std::nullopt;
    const glm::vec2 a = camera.WorldToScreen(drawn->min), b = camera.WorldToScreen(drawn->max);
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return engine::UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// One level built by its scene as the game builds it, on a 1920 x 1080 window, at the camera
// of its first frame.
class LevelStart : public testing_support::CharacterTestRun {
public:
    explicit LevelStart(int level) {
        world.scenes().Add(level + 1, "Level", [level](engine::World& w) {
            w.CreateObject("Transition").AddComponent<game::TransitionFX>();
            game::BuildLevelScene(w, level);
        });
        world.LoadSceneNow(level + 1);
        camera = engine::Camera::main();
        if (camera) camera->SetPixelSize(ui.screenSize());  // as the window's renderer does
        Frames(1);
    }

    engine::UiSystem ui{world};
    engine::Camera* camera = nullptr;
};

TEST(ShippedLevelsTest, NoCharacterDoorOrKeyStartsBehindAnOnScreenControl) {
    engine::LogCapture quiet;
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    for (const auto& [level, map] : ShippedMaps()) {
        SCOPED_TRACE(map.filename().string());
        LevelStart s(level);
        ASSERT_TRUE(s.camera);
        ASSERT_EQ(s.ui.screenSize(), glm::vec2(1920.0f, 1080.0f));
        // What the player needs to see: the characters, the doors, the keys, a try-on pair.
        std::vector<std::pair<std::string, engine::GameObject*>> things;
        for (const char* tag : {"Player", "PlayerIce"})
            if (engine::GameObject* c = s.world.FindWithTag(tag)) things.emplace_back(tag, c);
        for (game::ExitDoor* d : s.world.FindObjectsOfType<game::ExitDoor>())
            things.emplace_back(d->gameObject().name(), &d->gameObject());
        for (game::KeyItem* k : s.world.FindObjectsOfType<game::KeyItem>())
            things.emplace_back(k->gameObject().name(), &k->gameObject());
        for (game::SkinInGame* t : s.world.FindObjectsOfType<game::SkinInGame>())
            things.emplace_back(t->gameObject().name(), &t->gameObject());
        EXPECT_GE(things.size(), 4u) << "both characters and their doors at least";
        // Every control the player can press on the screen now.
        std::vector<engine::Selectable*> controls;
        for (engine::Selectable* c : s.world.FindObjectsOfType<engine::Selectable>())
            if (c->enabled() && c->gameObject().GetComponent<engine::RectTransform>())
                controls.push_back(c);
        EXPECT_FALSE(controls.empty());
        for (const auto& [what, object] : things) {
            const std::optional<engine::UiRect> drawn = DrawnOnScreen(*object, *s.camera);
            if (!drawn) {
                ADD_FAILURE() << "level " << level << ": " << what << " draws nothing";
                continue;
            }
            for (engine::Selectable* c : controls) {
                const engine::UiRect control =
                    c->gameObject().GetComponent<engine::RectTransform>()->screenRect();
                const engine::UiRect overlap = drawn->Intersect(control);
                EXPECT_TRUE(overlap.w <= 0.0f || overlap.h <= 0.0f)
                    << "level " << level << ": the " << what << " at (" << drawn->x << ", "
                    << drawn->y << ") " << drawn->w << " x " << drawn->h << " px is behind "
                    << c->gameObject().name() << " at (" << control.x << ", " << control.y << ") "
                    << control.w << " x " << control.h << " px";
            }
        }
    }
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
}

// --- the rarer pickups ---------------------------------------------------------------------

// The objects of a map's layers (and of its groups' layers) by type, with their properties.
void CollectObjects(const nlohmann::json& layers,
                    std::multimap<std::string, nlohmann::json>& objects) {
    for (const nlohmann::json& layer : layers) {
        CollectObjects(layer.value("layers", nlohmann::json::array()), objects);
        for (const nlohmann::json& o : layer.value("objects", nlohmann::json::array()))
            objects.emplace(o.value("type", o.value("class", "")), o);
    }
}

// An object's property value; null when it has none.
nlohmann::json Property(const nlohmann::json& object, std::string_view name) {
    for (const nlohmann::json& p : object.value("properties", nlohmann::json::array()))
        if (p.value("name", "") == name) return p.value("value", nlohmann::json());
    return nullptr;
}

TEST(ShippedLevelsTest, EachRarerPickupLiesInALevelAndEveryHintSignSpeaksEachLanguage) {
    engine::LogCapture quiet;
    testing_support::SavedProfile profile;
    game::CustomLocalization::ResetForTests();
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    std::set<std::string> placed;                // the types found
    std::map<int, std::set<std::string>> hints;  // the signs' texts by level
    for (const auto& [level, map] : ShippedMaps()) {
        std::multimap<std::string, nlohmann::json> objects;
        CollectObjects(nlohmann::json::parse(std::ifstream(map))["layers"], objects);
        for (const auto& [type, field] :
             {std::pair{"Pet", "pet"}, {"HintSign", "text"}, {"TryOnSkin", "skinIndex"}}) {
            const auto [from, to] = objects.equal_range(type);
            for (auto it = from; it != to; ++it) {
                placed.insert(type);
                const nlohmann::json value = Property(it->second, field);
                EXPECT_FALSE(value.is_null() || value == "")
                    << map.filename() << ": a " << type << " without its " << field;
                if (value.is_string()) hints[level].insert(value.get<std::string>());
            }
        }
    }
    for (const char* type : {"Pet", "HintSign", "TryOnSkin"})
        EXPECT_TRUE(placed.count(type)) << "no shipped level has a " << type;

    for (const char* language : {"English", "Portuguese", "VietNamese"}) {
        SCOPED_TRACE(language);
        game::CustomLocalization::SetLanguage(language);
        for (const auto& [level, texts] : hints) {
            for (const std::string& key : texts) {
                const std::string shown = game::Languagemanager::Get(key);
                EXPECT_FALSE(shown.empty()) << "level " << level << ": \"" << key << "\"";
                if (std::string_view(language) != "English") {
                    EXPECT_NE(shown, key) << "level " << level << ": left in English";
                }
            }
        }
    }
    // A sign shows its text in the player's language (Vietnamese, selected last).
    engine::Translator::Use([](std::string_view key) { return game::Languagemanager::Get(key); });
    for (const auto& [level, texts] : hints) {
        LevelStart s(level);
        std::set<std::string> shown;
        for (game::HintOfItem* sign : s.world.FindObjectsOfType<game::HintOfItem>())
            if (engine::GameObject* board = sign->hint.get())
                shown.insert(board->GetComponent<engine::TextRenderer>()->text);
        std::set<std::string> expected;
        for (const std::string& key : texts)
            expected.insert(game::Languagemanager::Get(key));
        EXPECT_EQ(shown, expected) << "level " << level;
    }
    engine::Translator::Use({});
    game::CustomLocalization::ResetForTests();
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
}

// --- every puzzle element comes back -------------------------------------------------------

// Each element of the families (furniture, switches, hazards, beams) is taught in one puzzle
// level and met again in at least one more, so that no element is seen only once.
TEST(ShippedLevelsTest, EveryPuzzleElementLiesInAtLeastTwoPuzzleLevels) {
    engine::PrefabRegistry families;
    game::RegisterFurniturePrefabs(families);
    game::RegisterSwitchPrefabs(families);
    game::RegisterHazardPrefabs(families);
    game::RegisterBeamPrefabs(families);
    ASSERT_FALSE(families.empty());
    std::map<std::string, std::set<int>> levelsOf;  // type -> the puzzle levels holding it
    for (const auto& [level, map] : ShippedMaps()) {
        if (level < testing_support::kFirstPuzzleLevel) continue;
        std::multimap<std::string, nlohmann::json> objects;
        CollectObjects(nlohmann::json::parse(std::ifstream(map))["layers"], objects);
        for (const auto& entry : objects)
            levelsOf[entry.first].insert(level);
    }
    std::string seenOnce;
    for (const std::string& type : families.Types()) {
        const std::set<int>& in = levelsOf[type];
        if (in.size() >= 2) continue;
        seenOnce +=
            "\n  " + type +
            (in.empty() ? ": in no level" : ": only in level " + std::to_string(*in.begin()));
    }
    EXPECT_TRUE(seenOnce.empty()) << "elements in fewer than two levels from "
                                  << testing_support::kFirstPuzzleLevel << ":" << seenOnce;
}

}  // namespace
