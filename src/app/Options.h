#pragma once
// The command line of the frostfire program: global options and the subcommand with its own
// arguments.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string command;            // empty: run the game
    std::vector<std::string> args;  // the subcommand's own arguments
    std::optional<std::filesystem::path> dataDir;
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> now;
    std::optional<std::string> remoteConfig;
    std::optional<std::string> ads;
    bool offline = false;
    std::optional<std::int64_t> frames;
    std::optional<std::string> scene;  // start in this scene (name or build index) instead of 0
    bool help = false;
};

// Parses argv (without the program name). Global options may stand before or after the
// subcommand. Returns an error text on bad input.
std::optional<std::string> ParseOptions(const std::vector<std::string>& argv, Options& out);

// The help text.
std::string UsageText();

// $XDG_DATA_HOME/frostfire, else ~/.local/share/frostfire, else ./frostfire-data.
std::filesystem::path DefaultDataDir();

}  // namespace app
