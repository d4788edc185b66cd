// Every game component is placed somewhere a player meets it: the test lists the component
// types that each scene of the game's scene table (start-up, home, every shipped level, the
// arena, the dev scenes) and each level prefab holds, and fails for a game component type that
// none of them holds and that the allow-list below does not excuse.
//
// The game's component types are read from the source tree the test was built from: every
// class or struct declared in a header under src/game that derives, directly or through other
// classes of src/engine and src/game, from engine::Component (Singleton<X>, CharacterSingleton
// <X>, engine::Selectable, ...). Reading the headers needs no list to keep up to date and no
// registration macro to forget: a new component is seen the moment its header exists. Class
// templates (Singleton, CharacterSingleton) are bases, not placeable types. A base class counts
// as placed when one of its subclasses is (KeyItem through KeyFItem).
//
// What a scene holds is every component of every object of its world (active or not, with its
// dynamic type), after the scene is built and has run two seconds, and in a level after a swap
// and a heart gained (the swap's star, the HUD's beating heart are made then). The prefabs are
// built on a small map holding each type twice (with its defaults, and with its numbers and
// switches at their far end), with the level's HUD beside them.
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/MapReport.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/content/TiledMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneTable.h"
#include "engine/scene/World.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneIndex.h"
#include "game/level/GameManager.h"
#include "game/level/GamePrefabs.h"
#include "game/level/LevelHud.h"
#include "game/level/LevelScene.h"
#include "support/CharacterTestRun.h"
#include "support/SceneRun.h"

namespace {

namespace fs = std::filesystem;

// Game component types placed by no scene and no prefab today, each with its reason. Remove
// an entry once its component is placed (the test says so when it finds one placed).
const std::map<std::string, std::string>& AllowList() {
    static const std::map<std::string, std::string> list = {
        // Placed on the way, or waiting for a host.
        {"game::AndroidBackButton",
         "the back key of one designed button: every scene's BackKeyController handles the back "
         "key"},
        {"game::UpdateGames",
         "the store button of one fixed game: the cross-promotion's item and popup open their "
         "games' pages themselves"},
        {"game::MoregameFullPopup",
         "made from its template when the featured game is shown, from the second start on "
         "(tests/game/ads and HomePlacesTest play it)"},
        {"game::SliderAudio", "the sound of a volume slider: no screen has a slider yet"},
        {"game::ChongChong2Transform",
         "pins a spinning part at one scene's fixed point: placed by a Windmill whose pin is "
         "scenePoint (the map of every prefab takes the default, pinned where placed)"},
        {"game::RandomAnim",
         "alternates a skeleton's \"idle\" and \"idle2\": no shipped skeleton has them (the "
         "menu heroes go through their poses with RandomAnimPlayer)"},
        {"game::AudioObject",
         "a level sound that plays while on screen: no level element with a looping sound "
         "exists yet"},
        // Screens not built yet.
        {"game::CreateLevel",
         "builds the level select grid: the level select screens are later work"},
        {"game::LoadingPanel",
         "a loading panel: scene changes go under the transition mask (TransitionFX); the "
         "loading screens are later work"},
        {"game::LoadingScenesControll",
         "a timed scene change of a loading screen: the loading screens are later work"},
        {"game::GotoSceneButtonController",
         "a plain scene-change button: no screen built so far has one (home's buttons go through "
         "MainMenuManager)"},
        {"game::UICustomLocalize",
         "localises a label of a designed screen: the screens built in code translate their "
         "texts as they are made (ui::Tr)"},
        // Start-up variants the desktop game does without.
        {"game::SplashController",
         "the older splash's join button: the start-up splash (splControl) goes on by itself"},
        {"game::LoadNextScene",
         "a timed load of the next build index: the start-up splash (splControl) sends the "
         "player on"},
        {"game::APlayerFilter",
         "the start-up player filter by language and region: the desktop game restricts no "
         "one (its remote lists are empty)"},
        {"game::MobileNotificationManagerIOS",
         "the iPhone reminders: the desktop game schedules through MobileNotificationManager"},
        // Level pieces waiting for what they serve.
        {"game::ActiveTutorial",
         "hides a hint once a watched object has turned: no level element turns yet (the "
         "switches' levers are later work)"},
        {"game::cameraControll",
         "the group camera: the level camera follows the controlled character (FollowCamera, "
         "with the overview); no scene frames several targets yet"},
        {"game::SetParent",
         "the older platform carrier: moving platforms carry the characters by their own "
         "motion (PlatformMotion)"},
        {"game::SoundMasterController",
         "a level map's own sound player: no map brings sounds of its own yet"},
        {"game::DestroyLv",
         "an effect that leaves another effect behind: the level's effects come from the effect "
         "pool (PoolingManager), none uses it yet"},
    };
    return list;
}

// Where a component of a source folder is expected to be placed, for the failure message.
std::string ExpectedPlace(const std::string& header) {
    static const std::vector<std::pair<std::string, std::string>> places = {
        {"src/game/level/",
         "the level scene or its HUD (src/game/level/LevelScene.cpp, LevelHud.cpp)"},
        {"src/game/characters/",
         "a level prefab (src/game/characters/CharacterPrefabs.cpp, PickupPrefabs.cpp) or the "
         "level scene"},
        {"src/game/elements/",
         "a level prefab (src/game/elements/ElementPrefabs.cpp) or the level scene"},
        {"src/game/home/",
         "the start-up or home scene (src/game/home/StartUpScene.cpp, HomeScene.cpp)"},
        {"src/game/core/", "the start-up scene's lasting objects (src/game/home/StartUpScene.cpp)"},
        {"src/game/ads/", "the ad overlays (src/app/AdSetup.cpp) or the home scene"},
        {"src/game/audio/", "the start-up scene or the buttons of a screen"},
        {"src/game/localisation/", "the start-up or home scene"},
        {"src/game/rewards/", "the home scene's pages"},
        {"src/game/skins/", "the home scene's skin panel"},
        {"src/game/dev/", "a dev scene (src/game/dev/)"},
    };
    for (const auto& [folder, place] : places)
        if (header.rfind(folder, 0) == 0) return place;
    return "a scene of app::RegisterGameScenes or a prefab of game::RegisterGamePrefabs";
}

// --- the component types of the source tree ----------------------------------------------

struct ClassDecl {
    std::string name;                // qualified: "game::KeyItem"
    std::vector<std::string> bases;  // qualified where known
    std::string header;              // "src/game/characters/KeyItem.h"
    bool isTemplate = false;
};

std::string WithoutComments(const std::string& text) {
    static const std::regex block(R"(/\*[\s\S]*?\*/)");
    static const std::regex line(R"(//[^\n]*)");
    return std::regex_replace(std::regex_replace(text, block, " "), line, "");
}

// "public engine::Component" -> "engine::Component"; "Singleton<X>" -> "Singleton".
std::string BaseName(std::string base) {
    for (const char* word : {"public", "protected", "private", "virtual"}) {
        const std::regex w(std::string(R"(\b)") + word + R"(\b)");
        base = std::regex_replace(base, w, "");
    }
    if (const auto lt = base.find('<'); lt != std::string::npos) base.erase(lt);
    base.erase(std::remove_if(base.begin(), base.end(), ::isspace), base.end());
    return base;
}

// Splits a base list at its top-level commas (not those inside template arguments).
std::vector<std::string> SplitBases(const std::string& list) {
    std::vector<std::string> out;
    std::string current;
    int depth = 0;
    for (char ch : list) {
        if (ch == '<') depth++;
        if (ch == '>') depth--;
        if (ch == ',' && depth == 0) {
            out.push_back(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    out.push_back(current);
    return out;
}

// Every class with a base list declared in the headers under root/<layer>, named
// "<layer>::Name".
void ReadClasses(const fs::path& sourceRoot, const std::string& layer,
                 std::map<std::string, ClassDecl>& classes) {
    static const std::regex decl(
        R"((template\s*<[^;{]*>\s*)?\b(class|struct)\s+(\w+)(\s+final)?\s*:\s*([^;{]*)\{)");
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / "src" / layer)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = WithoutComments(text.str());
        for (auto it = std::sregex_iterator(code.begin(), code.end(), decl);
             it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            // "enum class X : int {" is no class.
            const auto at = static_cast<std::size_t>(m.position(2));
            if (at >= 5 && code.compare(at - 5, 5, "enum ") == 0) continue;
            ClassDecl c;
            c.name = layer + "::" + m[3].str();
            c.header = fs::relative(entry.path(), sourceRoot).generic_string();
            c.isTemplate = m[1].matched;
            for (const std::string& b : SplitBases(m[5].str()))
                c.bases.push_back(BaseName(b));
            classes.emplace(c.name, std::move(c));
        }
    }
}

std::map<std::string, ClassDecl> ReadAllClasses(const fs::path& sourceRoot) {
    std::map<std::string, ClassDecl> classes;
    ReadClasses(sourceRoot, "engine", classes);
    ReadClasses(sourceRoot, "game", classes);
    // Qualify the bases: "engine::X" stays; a plain name is the class of the same layer, else
    // the engine's.
    for (auto& [name, c] : classes)
        for (std::string& base : c.bases) {
            if (base.find("::") != std::string::npos) continue;
            const std::string layer = name.substr(0, name.find("::"));
            if (classes.count(layer + "::" + base))
                base = layer + "::" + base;
            else
                base = "engine::" + base;
        }
    return classes;
}

bool IsComponent(const std::string& name, const std::map<std::string, ClassDecl>& classes,
                 int depth = 0) {
    if (name == "engine::Component") return true;
    const auto it = classes.find(name);
    if (it == classes.end() || depth > 32) return false;
    return std::any_of(it->second.bases.begin(), it->second.bases.end(),
                       [&](const std::string& b) { return IsComponent(b, classes, depth + 1); });
}

// --- what the scenes and prefabs hold --------------------------------------------------------

std::string Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// Type name -> where it was first seen.
using Placements = std::map<std::string, std::string>;

void Collect(const engine::World& world, const std::string& where, Placements& placed) {
    for (const auto& object : world.objects())
        for (const auto& component : object->components())
            placed.emplace(Demangled(typeid(*component)), where);
}

using testing_support::SceneRun;

// Runs a level the way a player would meet its passing pieces: a swap, a heart gained.
void PlayALittle(SceneRun& run) {
    if (game::GameManager* gm = game::GameManager::LiveInstance()) gm->Swap();
    game::GameConfig::SetHeart(game::GameConfig::Heart() + 2.0f);
    game::EventDispatcher::PostEvent(nullptr, game::EventID::UpdateCoin);
    run.Seconds(0.5);
}

// A small map with two objects of every prefab type (and two markers for object fields; a
// field that refers to another prefab names an object of that type).
engine::TiledMap EveryPrefabMap(const engine::PrefabRegistry& prefabs) {
    engine::TiledMap map;
    map.width = 40;
    map.height = 20;
    map.tileWidth = map.tileHeight = 32;
    map.pixelsPerUnit = 32.0f;
    int id = 1;
    auto object = [&](std::string type, engine::TiledShape shape, glm::vec2 at) {
        engine::TiledObject o;
        o.id = id++;
        o.name = type.empty() ? "marker" : type;
        o.type = std::move(type);
        o.shape = shape;
        o.position = at;
        if (shape == engine::TiledShape::Rectangle) {
            o.size = {1.0f, 1.0f};
            o.points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, -1.0f}, {0.0f, -1.0f}};
        }
        return o;
    };
    const engine::TiledObject markerA = object("", engine::TiledShape::Point, {2.0f, -2.0f});
    const engine::TiledObject markerB = object("", engine::TiledShape::Point, {6.0f, -2.0f});
    map.objects = {markerA, markerB};
    std::vector<std::pair<std::size_t, const engine::FieldSpec*>> typedRefs;
    float x = 1.0f;
    for (const std::string& type : prefabs.Types()) {
        const engine::PrefabDefinition* def = prefabs.Find(type);
        const auto& shapes = def->shapes();
        const bool rect =
            shapes.empty() ||
            std::find(shapes.begin(), shapes.end(), engine::TiledShape::Rectangle) != shapes.end();
        // Once with its defaults, once with every int, float and bool field at its far end (a
        // fixed skin, a paid pickup, ...).
        for (const bool farEnd : {false, true}) {
            engine::TiledObject o =
                object(type, rect ? engine::TiledShape::Rectangle : shapes.front(), {x, -10.0f});
            x += 3.0f;
            for (const engine::FieldSpec& f : def->fields()) {
                engine::PropertyValue v;
                if (f.type == engine::PropertyType::Object) {
                    if (!f.required) continue;
                    const bool toMarker =
                        f.refersTo.empty() || std::find(f.refersTo.begin(), f.refersTo.end(),
                                                        engine::kMarker) != f.refersTo.end();
                    if (!toMarker) {  // a typed reference: resolved once every object is there
                        typedRefs.push_back({map.objects.size(), &f});
                        continue;
                    }
                    v = engine::ObjectId{f.name == "pos2" ? markerB.id : markerA.id};
                } else if (!f.required && !farEnd) {
                    continue;
                } else if (f.type == engine::PropertyType::Int ||
                           f.type == engine::PropertyType::Float) {
                    const double n = farEnd ? f.max.value_or(f.min.value_or(1)) : f.min.value_or(0);
                    if (f.type == engine::PropertyType::Int)
                        v = static_cast<int>(n);
                    else
                        v = static_cast<float>(n);
                } else if (f.type == engine::PropertyType::Bool) {
                    v = farEnd;
                } else if (f.required) {
                    v = f.oneOf.empty() ? std::string("x") : f.oneOf.front();
                } else {
                    continue;
                }
                o.properties.Set({f.name, v});
            }
            map.objects.push_back(std::move(o));
        }
    }
    // A field referring to other prefabs gets the first object of one of those types.
    for (const auto& [index, f] : typedRefs) {
        const auto target =
            std::find_if(map.objects.begin(), map.objects.end(), [&](const auto& t) {
                return std::find(f->refersTo.begin(), f->refersTo.end(), t.type) !=
                       f->refersTo.end();
            });
        if (target != map.objects.end())
            map.objects[index].properties.Set({f->name, engine::ObjectId{target->id}});
    }
    return map;
}

TEST(PlacementTest, EveryGameComponentIsPlacedByASceneOrAPrefab) {
    engine::LogCapture quiet;
    engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    const fs::path sourceRoot = fs::path(FROSTFIRE_SOURCE_CONTENT_DIR).parent_path();
    const std::map<std::string, ClassDecl> classes = ReadAllClasses(sourceRoot);

    std::vector<const ClassDecl*> components;
    for (const auto& [name, c] : classes)
        if (name.rfind("game::", 0) == 0 && !c.isTemplate && IsComponent(name, classes))
            components.push_back(&c);
    // The reading found the game's components (a broken pattern would find next to none).
    ASSERT_GT(components.size(), 60u);
    for (const char* known : {"game::GameManager", "game::FireController", "game::KeyFItem",
                              "game::PressHandler", "game::ButtonTutorials"})
        EXPECT_TRUE(std::any_of(components.begin(), components.end(),
                                [&](const ClassDecl* c) { return c->name == known; }))
            << known << " was not read as a game component";

    // Every scene of the game's table; of the levels, those that ship a map.
    Placements placed;
    engine::SceneTable table;
    app::RegisterGameScenes(table);
    for (const engine::SceneInfo& scene : table.scenes()) {
        const int level = scene.buildIndex - 1;
        const bool isLevel = level >= 1 && level <= game::kMaxLevel;
        if (isLevel && !game::FindLevelMap(level)) continue;
        SceneRun run(scene);
        if (isLevel) {
            // A level that failed to build (and went home) would place nothing of its own.
            ASSERT_TRUE(run.world.FindObjectOfType<game::GameManager>()) << scene.name;
            PlayALittle(run);
        }
        Collect(run.world, "the scene " + scene.name, placed);
    }
    // Every prefab, on a small map with the level's HUD.
    {
        engine::PrefabRegistry prefabs;
        game::RegisterGamePrefabs(prefabs);
        testing_support::CharacterTestRun run;
        engine::MapReport report;
        const auto built = prefabs.Build(run.world, EveryPrefabMap(prefabs), report);
        std::string errors;
        for (const std::string& line : report.ErrorLines())
            errors += line + "\n";
        ASSERT_TRUE(built) << "the map of every prefab does not build:\n" << errors;
        game::BuildLevelHud(run.world);  // the HUD dresses itself after what the level holds
        run.Frames(10);
        Collect(run.world, "the level prefabs", placed);
    }

    // A type is placed when it or a subclass of it is.
    std::set<std::string> covered;
    std::vector<std::string> stack;
    for (const auto& [type, where] : placed)
        stack.push_back(type);
    while (!stack.empty()) {
        const std::string type = stack.back();
        stack.pop_back();
        if (!covered.insert(type).second) continue;
        if (auto it = classes.find(type); it != classes.end())
            for (const std::string& base : it->second.bases)
                stack.push_back(base);
    }

    const auto& allowed = AllowList();
    for (const ClassDecl* c : components) {
        const bool isPlaced = covered.count(c->name) > 0;
        const auto excuse = allowed.find(c->name);
        if (!isPlaced && excuse == allowed.end())
            ADD_FAILURE() << c->name << " (" << c->header
                          << ") is placed by no scene and no prefab; expected in "
                          << ExpectedPlace(c->header);
        if (isPlaced && excuse != allowed.end()) {
            const auto seen = placed.find(c->name);
            ADD_FAILURE() << c->name << " is placed now ("
                          << (seen != placed.end() ? seen->second : "through a subclass")
                          << "): take it off the allow-list (\"" << excuse->second << "\")";
        }
    }
    for (const auto& [name, reason] : allowed)
        EXPECT_TRUE(std::any_of(components.begin(), components.end(),
                                [&](const ClassDecl* c) { return c->name == name; }))
            << name << " is on the allow-list but is no game component any more";
}

}  // namespace
