/*
 * Plays an input script against the game without a window and reports the outcome as text or as
 * one line of JSON. The run checks its arguments, finds the starting scene or map, builds the
 * services and systems around a world, then advances frame by frame while small observers count
 * deaths, scene loads, posted events and analytics records. Those observers hook into shared
 * global state and undo it when they go out of scope, so the order in which they are created
 * matters. The summary is read from the world, the counters and the profile after the last frame.
 */
#include "app/ReplayCommand.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "app/DesktopServices.h"
#include "app/GameScenes.h"
#include "app/Options.h"
#include "app/ProfileCommand.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/FireController.h"
#include "game/characters/IceController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneIndex.h"
#include "game/elements/ElementUse.h"
#include "game/home/StartUpScene.h"
#include "game/level/GameManager.h"
#include "game/level/LevelLoader.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kUsage =
    "usage: frostfire replay (--level N|FILE | --scene NAME_OR_INDEX) --input SCRIPT [--frames N] "
    "[--json]\n";
constexpr int kPlayed = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// Accepts a whole number and nothing else. "12" gives 12, while "12.tmj", an empty text or a
// number beyond 64 bits gives nothing; StartOf relies on this to tell a level number from a file
// name.
std::optional<std::int64_t> ParseWhole(const std::string& s) {
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Counts every record on its way to the sink that was bound before it.
// Counts every event posted on the bus while it lives, by name.
struct BusCounter {
    std::map<std::string, int> counts;
    BusCounter() {
        // The hook keeps a pointer to this object, which is why copying is deleted. There is a
        // single hook: a second counter would take it over, and the end of either one clears it
        // for both.
        game::EventDispatcher::onPost = [this](game::EventID id) { counts[game::ToString(id)]++; };
    }
    ~BusCounter() { game::EventDispatcher::onPost = nullptr; }
    BusCounter(const BusCounter&) = delete;
    BusCounter& operator=(const BusCounter&) = delete;
};

// Sits in front of another sink: it tallies each record and passes it on, so the earlier sink
// still receives what it would have received without the replay.
class CountingSink : public engine::AnalyticsSink {
public:
    explicit CountingSink(engine::AnalyticsSink* inner) : inner_(inner) {}
    int records = 0;
    std::map<std::string, int> byEvent;

protected:
    void Write(const engine::AnalyticsRecord& r) override {
        records++;
        byEvent[r.event]++;
        // The counting comes before this test, so records are tallied even when no sink was bound.
        if (!inner_) return;
        // The record is issued again through the inner sink's own calls, chosen by its kind and by
        // whether it carries a parameter.
        if (r.kind == engine::AnalyticsRecord::Kind::Attribution)
            inner_->TrackEvent(r.event);
        else if (r.param)
            inner_->LogEvent(r.event, *r.param, r.value);
        else
            inner_->LogEvent(r.event);
    }

private:
    // Not owned; it must stay alive for as long as records arrive here.
    engine::AnalyticsSink* inner_;
};

// Binds a sink for as long as it lives, then puts the previous one back.
struct SinkBinding {
    // Use hands back the sink it replaces, which is kept for the destructor. Bindings must
    // therefore end in the reverse order of their creation.
    explicit SinkBinding(engine::AnalyticsSink* sink) : previous(engine::Analytics::Use(sink)) {}
    ~SinkBinding() { engine::Analytics::Use(previous); }
    SinkBinding(const SinkBinding&) = delete;
    SinkBinding& operator=(const SinkBinding&) = delete;
    engine::AnalyticsSink* previous;
};

// One character across the run: deaths counted as the moments it turns dead (CharacterDead
// sets isDead once per death, until the revive clears it).
template <class T>
struct CharacterWatch {
    // The character seen in the last frame, kept to notice when a scene load has put another one
    // in its place.
    engine::Ref<engine::Component> seen;
    bool wasDead = false;
    int deaths = 0;

    T* Find(engine::World& world) { return world.FindObjectOfType<T>(); }
    void AfterFrame(engine::World& world) {
        // Looked up anew each frame because a scene load can remove or replace the character.
        T* c = Find(world);
        // A new character starts with a clean flag, so one that is already dead when first seen
        // counts as a death.
        if (c != seen.get()) {
            seen = c;
            wasDead = false;
        }
        const bool dead = c && c->isDead;
        // Counts only the change from alive to dead: frames reading alive, dead, dead, alive, dead
        // give 2 deaths, not 3.
        if (dead && !wasDead) deaths++;
        wasDead = dead;
    }
    // The deaths cover the whole run, but the position is that of the character present at the
    // time of the call, or null if there is none.
    Json Summary(engine::World& world) {
        Json j;
        j["deaths"] = deaths;
        if (T* c = Find(world)) {
            const glm::vec2 p = c->transform().position();
            j["position"] = {p.x, p.y};
        } else {
            j["position"] = nullptr;
        }
        return j;
    }
};

Json PrefJson(const engine::PrefValue& v) {
    switch (engine::TypeOf(v)) {
        case engine::PrefType::Int:
            return std::get<0>(v);
        case engine::PrefType::Float:
            // JSON numbers are stored as double, so a float of 0.1 appears as 0.10000000149011612.
            return std::get<1>(v);
        case engine::PrefType::String:
            return std::get<2>(v);
    }
    return nullptr;
}

struct Arguments {
    // Optional, so that an option not given can be told from one given, which the checks for
    // doubled and required options need.
    std::optional<std::string> level, scene, input;
    std::optional<std::int64_t> frames;
    bool json = false;
};

// Parses the words after "replay"; false (with the message on err) on a bad command line.
bool ParseArguments(const std::vector<std::string>& args, Arguments& a, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& w = args[i];
        // Stores the word after the option and moves i past it, or prints the reason and returns
        // false. The word w refers to stays the option itself, so messages can still name it.
        auto value = [&](std::optional<std::string>& into, const char* what) {
            if (into) {
                err << "frostfire replay: " << w << " is given twice\n" << kUsage;
                return false;
            }
            // A following word counts as the value whatever it looks like: "--level --json" would
            // take "--json" as the level.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "frostfire replay: " << w << " needs " << what << "\n" << kUsage;
                return false;
            }
            into = args[++i];
            return true;
        };
        if (w == "--level") {
            if (!value(a.level, "a level number or a level map file")) return false;
        } else if (w == "--scene") {
            if (!value(a.scene, "a scene name or build index")) return false;
        } else if (w == "--input") {
            if (!value(a.input, "an input script file")) return false;
        } else if (w == "--frames") {
            std::optional<std::string> text;
            // The lambda sees only the fresh local text and could not notice a repeat, so it is
            // checked here.
            if (a.frames) {
                err << "frostfire replay: --frames is given twice\n" << kUsage;
                return false;
            }
            if (!value(text, "a number of frames")) return false;
            auto n = ParseWhole(*text);
            if (!n || *n < 0 || *n > engine::InputScript::kMaxFrame) {
                err << "frostfire replay: --frames '" << *text
                    << "' is not a number of frames (0 to " << engine::InputScript::kMaxFrame
                    << ")\n";
                return false;
            }
            a.frames = *n;
        } else if (w == "--json") {
            a.json = true;
        } else {
            err << "frostfire replay: unknown argument '" << w << "'\n" << kUsage;
            return false;
        }
    }
    if (a.level && a.scene) {
        err << "frostfire replay: give either --level or --scene, not both\n" << kUsage;
        return false;
    }
    if (!a.level && !a.scene) {
        err << "frostfire replay: --level or --scene is required\n" << kUsage;
        return false;
    }
    if (!a.input) {
        err << "frostfire replay: --input is required\n" << kUsage;
        return false;
    }
    return true;
}

// Where the run starts: a scene of the table (level N's scene for --level N), or a level map
// file.
struct Start {
    // Stays -1 when a map file is played, since such a map has no place in the scene table.
    int scene = -1;
    std::optional<std::filesystem::path> map;
    int level = 0;  // --level N: N
};

// Where the run starts, or nothing (with the message on err).
std::optional<Start> StartOf(const Arguments& a, const engine::SceneTable& table,
                             std::ostream& err) {
    if (a.level) {
        auto n = ParseWhole(*a.level);
        // Text that is not a whole number is taken as a path; whether the file can be opened is
        // checked later in Run.
        if (!n) return Start{-1, std::filesystem::path(*a.level)};  // a map file
        // The range is tested first, so the casts to int that follow cannot lose digits.
        if (*n < 1 || *n > game::kMaxLevel ||
            !table.Find(game::LevelBuildIndex(static_cast<int>(*n)))) {
            err << "frostfire replay: --level " << *a.level << ": there is no such level (1 to "
                << game::kMaxLevel << ", or a level map file)\n";
            return std::nullopt;
        }
        return Start{game::LevelBuildIndex(static_cast<int>(*n)), std::nullopt,
                     static_cast<int>(*n)};
    }
    // Names are tried before numbers, so a scene whose name consists of digits would win over the
    // build index of the same value.
    if (const engine::SceneInfo* info = table.Find(*a.scene)) return Start{info->buildIndex, {}};
    auto n = ParseWhole(*a.scene);
    // Without this limit the cast could wrap: 4294967296 would become 0 and start the scene with
    // that index.
    if (n && *n >= INT32_MIN && *n <= INT32_MAX)
        if (const engine::SceneInfo* info = table.Find(static_cast<int>(*n)))
            return Start{info->buildIndex, {}};
    err << "frostfire replay: --scene: there is no scene named or numbered '" << *a.scene << "'\n";
    return std::nullopt;
}

// Makes a fresh profile that of a player who has just reached the level by winning the one
// before: it is the current level, the levels before it are won and started. The level's start
// then counts it as started ("Lv_Start" + N) and places the word letters of a first play, as in
// the game.
void ReachLevel(int level) {
    // For level 5 this stores 5 as the current level and 4 in the other two values; for level 1
    // those two are 0.
    game::GameConfig::SetCurrentLevel(level);
    game::GameConfig::SetLevelUnlocked(level - 1);
    game::GameConfig::SetLastestLevel(level - 1);
}

}  // namespace

ReplayCommand::Setup ReplayCommand::GameSetup(const Options& options,
                                              const std::filesystem::path& dataDir) {
    Setup setup;
    setup.registerScenes = RegisterGameScenes;
    setup.startUpScene = game::kStartUpScene;
    setup.prepare = game::BuildPersistentObjects;
    // Only the address is kept, so the options must outlive the setup and the run that uses it.
    setup.services = &options;
    setup.dataDir = dataDir;
    return setup;
}

std::string FileProblem(const std::filesystem::path& file, std::string_view what) {
    // Folders are tested first because on Linux opening one for reading succeeds, and it would
    // pass as a file. The error code version keeps a failing lookup from throwing; the open below
    // then reports the reason.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return file.string() + ": is a folder, not " + std::string(what);
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return file.string() + ": cannot be read (" + std::generic_category().message(errno) + ")";
    // The file was opened only to learn whether it can be read. An empty text means there is no
    // problem.
    std::fclose(in);
    return {};
}

std::optional<engine::InputScript> LoadInputScript(const std::filesystem::path& file,
                                                   std::vector<std::string>& errors) {
    // Checked ahead of the parser so that a missing file or a folder is reported with its plain
    // reason.
    if (std::string problem = FileProblem(file, "an input script"); !problem.empty()) {
        errors.push_back(std::move(problem));
        return std::nullopt;
    }
    return engine::InputScript::Load(file, errors);
}

int ReplayCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const Setup& setup) {
    Arguments a;
    if (!ParseArguments(args, a, err)) return kUsageError;

    engine::World world;
    // The table must be filled before StartOf looks up the level or scene in it.
    if (setup.registerScenes) setup.registerScenes(world.scenes());
    const std::optional<Start> start = StartOf(a, world.scenes(), err);
    if (!start) return kUsageError;

    if (start->map) {
        // Checked before any service or system is built. A bad file ends with the failure code; a
        // bad command line has its own.
        if (const std::string problem = FileProblem(*start->map, "a level map"); !problem.empty()) {
            err << "frostfire replay: " << problem << "\n";
            return kFailed;
        }
    }
    std::vector<std::string> errors;
    std::optional<engine::InputScript> script = LoadInputScript(*a.input, errors);
    if (!script) {
        for (const std::string& e : errors)
            err << "frostfire replay: " << e << "\n";
        return kFailed;
    }

    // --level N plays level N as the player who reached it; a profile that already holds
    // anything (the data directory's own) is the player's and is played as it is.
    if (start->level > 0 && engine::Prefs::Store().size() == 0) ReachLevel(start->level);

    // Declared after the world so that they go first; the services before the systems.
    std::unique_ptr<DesktopServices> services;
    // A setup without services leaves this pointer null, and the frame loop below tests for that.
    if (setup.services) {
        std::string error;
        services = DesktopServices::Create(world, *setup.services, false, setup.dataDir, &error);
        if (!services) {
            err << "frostfire replay: " << error << "\n";
            return kUsageError;
        }
    }
    // Headless: no SDL video or audio; renderers and the UI still run their logic.
    engine::NullBackend backend;
    engine::RenderSystem renderer(world, backend);
    engine::UiSystem ui(world);
    // The current sink is read before the binding replaces it; read afterwards, the counter would
    // forward records to itself without end.
    CountingSink counting(engine::Analytics::Sink());
    BusCounter bus;
    // Declared last so that it is destroyed first: the old sink is back in place before the
    // counter it pointed to is gone.
    SinkBinding binding(&counting);

    std::int64_t frame = 0;
    Json loads = Json::array();
    // The listener holds references to local variables, so it has to be removed on each way out of
    // this function from here on.
    const int loadListener = world.AddSceneLoadedListener([&](int index) {
        // An index the table does not know is recorded with an empty name.
        const engine::SceneInfo* info = world.scenes().Find(index);
        loads.push_back(
            {{"frame", frame}, {"index", index}, {"name", info ? info->name : std::string()}});
    });
    // A run that begins at the start-up scene skips this step; a start anywhere else, a map file
    // included, needs it done before its scene is built.
    if (start->scene != setup.startUpScene && setup.prepare) setup.prepare(world);
    if (start->map) {
        // A level map on its own, outside the scene table; a scene load the game makes from
        // it replaces it as usual.
        game::LevelLoadResult level = game::LoadLevel(world, *start->map);
        if (!level.ok()) {
            world.RemoveSceneLoadedListener(loadListener);
            for (const std::string& e : level.errors)
                err << "frostfire replay: " << e << "\n";
            return kFailed;
        }
    } else if (!world.LoadSceneNow(start->scene)) {
        world.RemoveSceneLoadedListener(loadListener);
        err << "frostfire replay: scene " << start->scene << " did not load\n";
        return kFailed;
    }

    // The length and the frame time are read here because the script is moved into the player
    // below.
    const std::int64_t scriptFrames = script->length();
    // A smaller --frames cuts the script short and a larger one adds idle frames: a script of 300
    // with --frames 500 plays 300 frames and then 200 with no input.
    const std::int64_t frames = a.frames.value_or(scriptFrames);
    const double idleStep = script->frameTime;
    CharacterWatch<game::FireController> fire;
    CharacterWatch<game::IceController> ice;
    engine::InputScriptPlayer player(world, std::move(*script), &ui);
    bool won = false;  // a level run declared its win during the replay
    while (frame < frames) {
        // As in the headless game run: a remote configuration fetch hands its outcome over on
        // the frame after it began, however long the worker takes.
        if (services) services->WaitForRemoteConfig();
        // Raised before the step, so a load during the first step is recorded as frame 1, and 0 is
        // left for the load that began the run.
        ++frame;
        if (!player.Step()) world.Frame(idleStep);  // past the script: nothing held
        fire.AfterFrame(world);
        ice.AfterFrame(world);
        // Asked every frame and remembered, because the manager that declared the win may be gone
        // once another scene loads.
        if (const game::GameManager* run = game::GameManager::LiveInstance(); run && run->win)
            won = true;
    }
    world.RemoveSceneLoadedListener(loadListener);

    engine::PrefStore& store = engine::Prefs::Store();
    // The ordered JSON type keeps keys in the order they are added, so the order of these lines is
    // the order of the output.
    Json summary;
    summary["script"] = *a.input;
    summary["map"] = start->map ? Json(start->map->string()) : Json(nullptr);
    summary["won"] = won;
    summary["scene"] = {{"index", world.activeSceneIndex()}, {"name", world.activeSceneName()}};
    summary["frames"] = frame;
    summary["scriptFrames"] = scriptFrames;
    summary["sceneLoads"] = loads;
    summary["clicks"] = {{"made", player.clicksMade()}, {"errors", player.errors()}};
    summary["characters"] = {{"fire", fire.Summary(world)}, {"ice", ice.Summary(world)}};
    summary["coins"] = game::GameConfig::Gold();
    summary["hearts"] = game::GameConfig::Heart();
    summary["elementsUsed"] = {{"byKind", game::ElementUse::ByKind()},
                               {"byElement", game::ElementUse::ByElement()}};
    summary["busEvents"] = bus.counts;
    summary["analytics"] = {{"records", counting.records}, {"events", counting.byEvent}};
    Json profile = Json::array();
    for (const engine::PrefStore::Entry& e : store.Entries())
        profile.push_back({{"key", e.key},
                           {"type", std::string(engine::PrefTypeName(e.type()))},
                           {"value", PrefJson(e.value)}});
    summary["profile"] = profile;

    if (a.json) {
        // Stays on one line, and invalid UTF-8, for example from a stored string, is replaced
        // where dump would otherwise throw.
        out << summary.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    } else {
        out << "frostfire replay: " << *a.input << ": " << frame << " frames (the script has "
            << scriptFrames << ")\n";
        out << "won: " << (won ? "yes" : "no") << "\n";
        // The index is negative only while the map itself is still the active scene; if the game
        // has moved on to a scene of the table, that one is named.
        if (world.activeSceneIndex() < 0 && start->map)
            out << "final scene: none (the level map " << start->map->string() << ")\n";
        else
            out << "final scene: " << world.activeSceneIndex() << " (" << world.activeSceneName()
                << ")\n";
        for (const auto& l : loads)
            out << "scene loaded after frame " << l["frame"].get<std::int64_t>() << ": "
                << l["index"].get<int>() << " (" << l["name"].get<std::string>() << ")\n";
        out << "clicks made: " << player.clicksMade() << "\n";
        for (const auto& [name, w] :
             {std::pair{"fire", fire.Summary(world)}, std::pair{"ice", ice.Summary(world)}}) {
            out << name << ": " << w["deaths"].get<int>() << " deaths, ";
            if (w["position"].is_null())
                out << "not in the scene\n";
            else
                out << "at (" << w["position"][0].get<float>() << ", "
                    << w["position"][1].get<float>() << ")\n";
        }
        out << "coins: " << game::GameConfig::Gold() << ", hearts: " << game::GameConfig::Heart()
            << "\n";
        out << "bus events: not counted (the event bus reports no posts)\n";
        out << "analytics records: " << counting.records << "\n";
        for (const auto& [name, n] : counting.byEvent)
            out << "  " << name << ": " << n << "\n";
        out << "profile:\n";
        // Uses the show subcommand, so the listing matches what "frostfire profile show" prints.
        RunProfileCommand(store, {"show"}, out, err);
    }
    // Goes to err in both modes, so out holds nothing but the JSON line when --json is given.
    for (const std::string& e : player.errors())
        err << "frostfire replay: " << e << "\n";
    // The code tells whether the script played without errors, not whether the level was won; the
    // win is only part of the summary.
    return player.errors().empty() ? kPlayed : kFailed;
}

}  // namespace app
