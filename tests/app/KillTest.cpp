// The game killed at random moments of play. The real program, headless, on a data folder of
// its own, with a fixed seed and clock and every rewarded video watched to its end, plays the
// shipped campaign step by step: a level by its recorded solution, on to home and the win's
// payment; then the home screen's coin, heart and magnet videos; and so on. Each step is killed
// with SIGKILL at a moment drawn from a seeded generator: anywhere in the step, while a rewarded
// video plays, just after a payment is shown, or around a level win's payment.
//
// After each kill the profile is opened as the next start-up opens it and checked: nothing is
// set aside as damaged, every key reads back, the game's rules over its keys hold, and every
// payment the run showed before it died (its "Shown paid:" log lines, written when a payment
// is shown, after the profile write) is in the profile. Then the game starts again on the same
// folder: it exits cleanly and the profile is as before or more.
//
// A round first plays its step to the end on a copy of the folder, to learn when the step's
// payments are shown, then plays it on the folder itself and kills it at the moment drawn; the
// campaign goes on from whatever the kill left.
//
// FROSTFIRE_KILL_ROUNDS=N plays N rounds instead of the default four (each kind of kill once:
// a level anywhere, a video playing, a level win's payment, just after a home payment), e.g.
// FROSTFIRE_KILL_ROUNDS=200 for a long run; FROSTFIRE_KILL_SEED=S draws other moments.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "game/core/GameConfig.h"
#include "game/core/SceneIndex.h"
#include "game/level/LevelScene.h"
#include "support/GameProcess.h"
#include "support/ShippedLevels.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::GameConfig;

// After a level's solution: the victory, the interstitial, the way home and the payment.
constexpr int kFramesAfterSolution = 600;

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// The words every run starts with; the command comes after.
std::vector<std::string> CommonArgs(const fs::path& data, const fs::path& remote) {
    return {"--headless",
            "--data-dir",
            data.string(),
            "--seed",
            "7",
            "--now",
            "2026-12-23T10:00:00",
            "--ads",
            "reward",
            "--remote-config",
            "file://" + remote.string()};
}

// The shipped remote configuration without the featured game of the more-games popup, which
// comes up over home once its picture has loaded (at a moment no script can know) and would
// cover the buttons the runs press.
fs::path WriteRemoteConfig(const fs::path& dir) {
    std::ifstream in(fs::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "remote_defaults.json");
    nlohmann::json config = nlohmann::json::parse(in);
    config["moregameInfor_tandrel"] = {{"Moregames", nlohmann::json::array()}};
    const fs::path file = dir / "remote.json";
    std::ofstream(file) << config.dump();
    return file;
}

// One payment the run showed: the profile key and the balance shown.
struct Shown {
    std::string key;
    float balance = 0.0f;
};

std::optional<Shown> ParseShown(const std::string& line) {
    static const std::regex pattern(R"(Shown paid: (\w+) [+-][0-9.e+-]+ \((\w+) ([0-9.e+-]+)\))");
    std::smatch m;
    if (!std::regex_search(line, m, pattern) || m[1] != m[2]) return std::nullopt;
    return Shown{m[1], std::stof(m[3])};
}

// What a run printed, with when each payment was shown (seconds since its start).
struct RunRecord {
    std::vector<std::string> lines;
    std::vector<double> paidAt;
    std::vector<std::string> paidKey;  // the key of each payment
    double duration = 0.0;
    int status = -1;
};

void Note(RunRecord& record, testing_support::GameProcess& run, std::string line) {
    if (auto shown = ParseShown(line)) {
        record.paidAt.push_back(run.Elapsed());
        record.paidKey.push_back(shown->key);
    }
    record.lines.push_back(std::move(line));
}

// The run's warning and error lines, for a failure message.
std::string ErrorLines(const RunRecord& record) {
    std::string text;
    for (const std::string& line : record.lines)
        if (line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0) text += line + "\n";
    return text;
}

// Plays the program to its end (at most `timeout` seconds).
RunRecord RunToEnd(const std::vector<std::string>& args, double timeout) {
    RunRecord record;
    testing_support::GameProcess run(FROSTFIRE_BINARY, args);
    if (!run.started()) {
        ADD_FAILURE() << run.error();
        return record;
    }
    while (auto line = run.NextLine(timeout))
        Note(record, run, std::move(*line));
    record.duration = run.Elapsed();
    if (!run.streamEnded()) {
        ADD_FAILURE() << "the run takes longer than " << timeout << " s";
        record.status = run.Kill();
        return record;
    }
    record.status = run.Wait();
    return record;
}

// Plays the program and kills it `delay` seconds after its `trigger`-th shown payment (-1: its
// start), or lets it end if it ends first.
RunRecord RunAndKill(const std::vector<std::string>& args, int trigger, double delay,
                     double timeout) {
    RunRecord record;
    testing_support::GameProcess run(FROSTFIRE_BINARY, args);
    if (!run.started()) {
        ADD_FAILURE() << run.error();
        return record;
    }
    double from = 0.0;
    if (trigger >= 0) {
        from = timeout;
        while (auto line = run.NextLine(timeout)) {
            Note(record, run, std::move(*line));
            if (static_cast<int>(record.paidAt.size()) > trigger) {
                from = record.paidAt[static_cast<std::size_t>(trigger)];
                break;
            }
        }
    }
    // Reading on while waiting keeps the run from blocking on a full pipe.
    while (auto line = run.NextLine(from + delay))
        Note(record, run, std::move(*line));
    record.duration = run.Elapsed();
    record.status = run.Kill();
    return record;
}

// The log lines a run appended to the data folder's log file (from `offset` on), whole lines
// only: a line being written at the kill is not one the run got to.
std::vector<std::string> LogLinesFrom(const fs::path& log, std::uintmax_t offset) {
    std::ifstream in(log, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    return lines;
}

std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// The profile's balances and progress, each of which only grows in the campaign played here.
std::map<std::string, double> Standing() {
    const std::vector<game::LetterInGameInfo> letters = GameConfig::CollectedLetters();
    return {{"Gold", GameConfig::Gold()},
            {"Heart", GameConfig::Heart()},
            {"MagnetTime", GameConfig::MagnetTime()},
            {"LevelUnlocked", GameConfig::LevelUnlocked()},
            {"LastestLevel", GameConfig::LastestLevel()},
            {"word progress",
             GameConfig::CurrentIDWordIngame() * 100.0 + static_cast<double>(letters.size())},
            {"win", engine::Prefs::Store().GetInt(GameConfig::OtherKey::Win, 0)}};
}

// The game's rules over its saved keys; one message per broken rule.
std::vector<std::string> BrokenRules(const engine::PrefStore& store) {
    std::vector<std::string> broken;
    auto rule = [&](bool holds, const std::string& what) {
        if (!holds) broken.push_back(what);
    };
    auto typed = [&](std::string_view key, engine::PrefType type) {
        if (auto v = store.Get(key))
            rule(engine::TypeOf(*v) == type,
                 std::string(key) + " is saved as " +
                     std::string(engine::PrefTypeName(engine::TypeOf(*v))));
    };
    for (std::string_view key :
         {GameConfig::Key::Gold, GameConfig::Key::Heart, GameConfig::Key::MagnetTime})
        typed(key, engine::PrefType::Float);
    for (std::string_view key :
         {GameConfig::Key::CurrentLevel, GameConfig::Key::LevelUnlocked,
          GameConfig::Key::LastestLevel, GameConfig::Key::CurrentIDWordIngame})
        typed(key, engine::PrefType::Int);
    typed(GameConfig::Key::CurrentLetterIngameCollected, engine::PrefType::String);

    const float gold = store.GetFloat(GameConfig::Key::Gold, 0.0f);
    rule(std::isfinite(gold) && gold >= 0.0f, "Gold " + std::to_string(gold) + " is below 0");
    const float hearts = store.GetFloat(GameConfig::Key::Heart, 1.0f);
    rule(std::isfinite(hearts) && hearts >= 0.0f && hearts == std::floor(hearts),
         "Heart " + std::to_string(hearts) + " is not a whole number of hearts, 0 or more");
    const float magnet = store.GetFloat(GameConfig::Key::MagnetTime, 0.0f);
    rule(std::isfinite(magnet) && magnet >= 0.0f, "MagnetTime " + std::to_string(magnet));

    const int unlocked = GameConfig::LevelUnlocked(), latest = GameConfig::LastestLevel(),
              current = GameConfig::CurrentLevel();
    const std::string levels = " (CurrentLevel " + std::to_string(current) + ", LevelUnlocked " +
                               std::to_string(unlocked) + ", LastestLevel " +
                               std::to_string(latest) + ")";
    rule(unlocked >= 0 && unlocked <= game::kMaxLevel, "LevelUnlocked out of range" + levels);
    rule(latest <= unlocked + 1, "a level is started past the next one to unlock" + levels);
    rule(current >= 1 && current <= std::max(unlocked, latest) + 1,
         "the current level is neither played nor the next one" + levels);

    const int word = GameConfig::CurrentIDWordIngame();
    if (word < 0 || word >= static_cast<int>(GameConfig::ListWordInGame.size())) {
        rule(false, "CurrentIDWordIngame " + std::to_string(word) + " names no word");
    } else {
        const std::string_view text = GameConfig::ListWordInGame[static_cast<std::size_t>(word)];
        const std::string saved = GameConfig::CurrentLetterIngameCollected();
        engine::LogCapture parse;
        const std::vector<game::LetterInGameInfo> letters = GameConfig::ParseLetters(saved);
        rule(parse.lines().empty(), "the collected letters '" + saved + "' do not parse");
        std::set<int> positions;
        for (const game::LetterInGameInfo& l : letters) {
            const bool fits = l.position >= 0 && l.position < static_cast<int>(text.size()) &&
                              text[static_cast<std::size_t>(l.position)] == l.letter;
            rule(fits && positions.insert(l.position).second,
                 "the collected letters '" + saved + "' are not letters of " + std::string(text));
        }
        rule(letters.size() < text.size(),
             "the word " + std::string(text) + " is complete but still being collected");
    }
    return broken;
}

// The rows of the profile file, counted by SQLite itself.
std::size_t RowsIn(const fs::path& file) {
    sqlite3* db = nullptr;
    std::size_t rows = 0;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "SELECT count(*) FROM prefs",
            [](void* out, int, char** values, char**) {
                *static_cast<std::size_t*>(out) = std::strtoul(values[0], nullptr, 10);
                return 0;
            },
            &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

// The profile as the next start-up opens it, with its checks.
class OpenedProfile {
public:
    explicit OpenedProfile(const fs::path& data) {
        fs::create_directories(data);  // a run killed before it made the folder
        for (const fs::directory_entry& e : fs::directory_iterator(data))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                ADD_FAILURE() << "the profile was set aside: " << e.path();
        {
            engine::LogCapture open;
            store = engine::PrefStore::Open(data / "profile.db");
            for (const engine::LogCapture::Line& l : open.lines())
                ADD_FAILURE() << "opening the profile logged: " << l.text;
        }
        EXPECT_TRUE(store->persistent()) << store->SaveProblem();
        engine::Prefs::Use(store.get());
        // Every saved row is read: none is skipped as unreadable.
        EXPECT_EQ(store->size(), RowsIn(data / "profile.db")) << "a saved key does not read";
        for (const std::string& b : BrokenRules(*store))
            ADD_FAILURE() << b;
    }
    ~OpenedProfile() { engine::Prefs::Use(nullptr); }
    OpenedProfile(const OpenedProfile&) = delete;
    OpenedProfile& operator=(const OpenedProfile&) = delete;

    std::unique_ptr<engine::PrefStore> store;
};

// What a round plays: a level (the next one to win) or the home screen's rewarded videos.
struct Step {
    bool level = false;
    std::vector<std::string> args;
    double timeout = 120.0;
};

fs::path Solution(int level) {
    return fs::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "levels" / "solutions" /
           (fs::path(game::LevelMapName(level)).filename().string() + ".json");
}

// The home screen's coin, heart and magnet videos, one after the other, each pressed once the
// one before has paid (a video takes about 7.5 s from the press; the magnet asks two). A
// rescued skin's offer, when one waits, comes up first and is closed.
fs::path WriteHomeAdsScript(const fs::path& dir, bool closeNewSkin) {
    const fs::path file = dir / (closeNewSkin ? "home-ads-new-skin.json" : "home-ads.json");
    nlohmann::json clicks = nlohmann::json::array();
    if (closeNewSkin) clicks.push_back({{"frame", 30}, {"object", "NewSkinPageCloseButton"}});
    for (const auto& [frame, button] :
         {std::pair{120, "CoinAdsButton"}, std::pair{660, "HeartAdsButton"},
          std::pair{1200, "MagnetAdsButton"}})
        clicks.push_back({{"frame", frame}, {"object", button}});
    std::ofstream(file) << nlohmann::json{{"version", 1}, {"frames", 2400}, {"clicks", clicks}};
    return file;
}

// How the moment of a kill is drawn from the step's run to its end.
enum class KillAt { Anywhere, VideoPlaying, JustPaid, WinPayment };

const char* Name(KillAt k) {
    switch (k) {
        case KillAt::Anywhere:
            return "anywhere";
        case KillAt::VideoPlaying:
            return "while a rewarded video plays";
        case KillAt::JustPaid:
            return "just after a payment is shown";
        case KillAt::WinPayment:
            return "around a level win's payment";
    }
    return "";
}

struct Moment {
    int trigger = -1;  // after this shown payment (-1: the start)
    double delay = 0.0;
};

Moment Draw(KillAt kind, const RunRecord& full, std::mt19937& random) {
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution(a, b)(random); };
    const std::vector<double>& paid = full.paidAt;
    auto anyPayment = [&] {
        return std::uniform_int_distribution<int>(0, static_cast<int>(paid.size()) - 1)(random);
    };
    // The moment `at` seconds after the start, as a delay after the last payment before it.
    auto at = [&](double t) {
        Moment m;
        for (std::size_t i = 0; i < paid.size() && paid[i] <= t; i++) {
            m.trigger = static_cast<int>(i);
            m.delay = t - paid[i];
        }
        if (m.trigger < 0) m.delay = t;
        return m;
    };
    if (paid.empty() || kind == KillAt::Anywhere) return at(uniform(0.0, 0.97 * full.duration));
    switch (kind) {
        case KillAt::JustPaid:
            return {anyPayment(), 0.0};
        case KillAt::VideoPlaying: {
            // A video paid at k > 0 is pressed just after the payment before and plays over
            // the later part of the time between the two (the first one shares its time with
            // the start-up).
            const int k = paid.size() > 1 ? std::max(1, anyPayment()) : 0;
            const double from = k > 0 ? paid[static_cast<std::size_t>(k - 1)] : 0.0;
            return {k - 1, (paid[static_cast<std::size_t>(k)] - from) * uniform(0.45, 0.95)};
        }
        case KillAt::WinPayment: {
            // The win's coins are the last Gold paid; the victory, the way home and the payment
            // take the last part of the time to it.
            double pay = -1.0;
            for (std::size_t i = 0; i < paid.size(); i++)
                if (full.paidKey[i] == GameConfig::Key::Gold) pay = paid[i];
            if (pay < 0) return at(uniform(0.0, 0.97 * full.duration));
            return at(pay * uniform(0.7, 1.0005));
        }
        case KillAt::Anywhere:
            break;
    }
    return {};
}

TEST(KillTest, TheProfileSurvivesTheGameKilledAtAnyMomentOfPlay) {
    const int rounds = EnvNumber("FROSTFIRE_KILL_ROUNDS", 4);
    std::mt19937 random(static_cast<std::uint32_t>(EnvNumber("FROSTFIRE_KILL_SEED", 1)));
    testing_support::TempDir dir;
    const fs::path data = dir / "data", copy = dir / "copy";
    const fs::path homeAds[] = {WriteHomeAdsScript(dir.path(), false),
                                WriteHomeAdsScript(dir.path(), true)};
    const fs::path remote = WriteRemoteConfig(dir.path());
    const fs::path log = data / "frostfire.log";
    // The highest Gold and Heart balances shown so far: nothing in the campaign played here
    // spends them (no death, no purchase), so each must stay in the profile from then on. The
    // magnet time is a timer that levels run down: a balance shown is checked against the
    // profile the run leaves, when the run plays no level.
    std::map<std::string, float> shownBalance;
    std::map<std::string, int> kills;
    int killed = 0, levelsWon = 0;
    const int shippedLevels = static_cast<int>(testing_support::ShippedMaps().size());

    for (int round = 0; round < rounds; round++) {
        // Levels and home videos by turns (home only once the shipped levels are all won); the
        // kinds of kill that fit the step by turns.
        int next = 1;
        bool newSkinOffer = false;
        if (fs::exists(data / "profile.db")) {
            OpenedProfile profile(data);
            next = GameConfig::LevelUnlocked() + 1;
            newSkinOffer = GameConfig::NewSkinID() != 0;
        }
        Step step;
        step.level = round % 2 == 0 && next <= shippedLevels;
        step.args = CommonArgs(data, remote);
        if (step.level) {
            std::ifstream in(Solution(next));
            const int frames =
                nlohmann::json::parse(in).at("frames").get<int>() + kFramesAfterSolution;
            step.args.insert(step.args.end(),
                             {"replay", "--level", std::to_string(next), "--input",
                              Solution(next).string(), "--frames", std::to_string(frames)});
        } else {
            step.args.insert(step.args.end(),
                             {"replay", "--scene", std::to_string(game::kHomeScene), "--input",
                              homeAds[newSkinOffer ? 1 : 0].string()});
        }
        const KillAt levelKinds[] = {KillAt::Anywhere, KillAt::WinPayment, KillAt::JustPaid};
        const KillAt homeKinds[] = {KillAt::VideoPlaying, KillAt::JustPaid, KillAt::Anywhere};
        const KillAt kind = (step.level ? levelKinds : homeKinds)[(round / 2) % 3];
        SCOPED_TRACE("round " + std::to_string(round) + ": " +
                     (step.level ? "level " + std::to_string(next) : std::string("home videos")) +
                     ", killed " + Name(kind));

        // The step to its end on a copy, to learn when it shows its payments.
        fs::remove_all(copy);
        if (fs::exists(data)) fs::copy(data, copy, fs::copy_options::recursive);
        std::vector<std::string> copyArgs = step.args;
        copyArgs[2] = copy.string();
        const RunRecord full = RunToEnd(copyArgs, step.timeout);
        ASSERT_TRUE(WIFEXITED(full.status) && WEXITSTATUS(full.status) == 0)
            << "the step does not play to its end (status " << full.status << "):\n"
            << ErrorLines(full);

        // The same step on the folder itself, killed at the moment drawn.
        const Moment moment = Draw(kind, full, random);
        const std::uintmax_t logStart = SizeOf(log);
        const RunRecord cut = RunAndKill(step.args, moment.trigger, moment.delay, step.timeout);
        const bool wasKilled = WIFSIGNALED(cut.status) && WTERMSIG(cut.status) == SIGKILL;
        if (wasKilled) {
            killed++;
            kills[Name(kind)]++;
        } else {
            EXPECT_TRUE(WIFEXITED(cut.status) && WEXITSTATUS(cut.status) == 0)
                << "status " << cut.status;
        }
        // The log file has every payment the run was seen to show before it died.
        std::size_t shownInLog = 0;
        std::map<std::string, float> shownTimers;
        for (const std::string& line : LogLinesFrom(log, logStart))
            if (auto shown = ParseShown(line)) {
                shownInLog++;
                const bool timer = shown->key == GameConfig::Key::MagnetTime;
                if (timer && step.level) continue;
                float& highest = (timer ? shownTimers : shownBalance)[shown->key];
                highest = std::max(highest, shown->balance);
            }
        EXPECT_GE(shownInLog, cut.paidAt.size()) << "the log file lost lines of the killed run";

        std::map<std::string, double> before;
        {
            OpenedProfile profile(data);
            for (const auto& shown : {shownBalance, shownTimers})
                for (const auto& [key, balance] : shown)
                    EXPECT_GE(profile.store->GetFloat(key, 0.0f), balance)
                        << key << " was shown as paid and is lost";
            before = Standing();
        }

        // The next start-up works on what the kill left, and takes nothing away.
        std::vector<std::string> startUp = CommonArgs(data, remote);
        startUp.insert(startUp.end(), {"--frames", "120"});
        const RunRecord start = RunToEnd(startUp, step.timeout);
        EXPECT_TRUE(WIFEXITED(start.status) && WEXITSTATUS(start.status) == 0)
            << "the start-up after the kill fails (status " << start.status << ")";
        OpenedProfile profile(data);
        for (const auto& [what, value] : Standing())
            EXPECT_GE(value, before[what]) << what << " went down at the start-up";
        if (step.level && GameConfig::LevelUnlocked() >= next) levelsWon++;
        if (HasFailure()) break;
    }
    EXPECT_GE(killed, (rounds + 1) / 2) << "most runs must be killed, not end first";
    std::ostringstream summary;
    for (const auto& [kind, n] : kills)
        summary << " " << kind << ": " << n << ";";
    RecordProperty("kills", summary.str());
    std::cout << "[ kills    ] " << killed << " of " << rounds << " runs," << summary.str()
              << " levels won " << levelsWon << "\n";
}

}  // namespace
