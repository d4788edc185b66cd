/*
 * Turns the command line into an Options value and supplies the help text and the fallback data
 * directory. Parsing is a single pass from left to right whose state is the command found so far:
 * the first bare word becomes the command, and from then on words that are not global options are
 * collected for it. The first bad word stops the pass with a message, while fields filled before
 * it keep their new values.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {

// Succeeds only if the whole text is one number that fits T. For "12x" from_chars stops at the x,
// so the end check refuses it; blanks or a plus sign in front are refused as well. On failure out
// may already hold a partial result, so callers copy it only after success.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

// An option given twice keeps its last value. An empty result means success, so callers test for a
// returned text.
std::optional<std::string> ParseOptions(const std::vector<std::string>& argv, Options& out) {
    for (size_t i = 0; i < argv.size(); i++) {
        const std::string& a = argv[i];
        // Takes the next word as the value and moves i past it, so the loop does not read it again
        // as an option. The word is taken even if it starts with a dash: "--now --headless" sets
        // now to "--headless".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argv.size()) return std::nullopt;
            return argv[++i];
        };
        auto missing = [&](const std::string& opt) { return "option " + opt + " needs a value"; };
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--offline") {
            out.offline = true;
        } else if (a == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return missing(a);
            out.dataDir = *v;
        } else if (a == "--seed") {
            auto v = value();
            std::uint64_t n = 0;
            if (!v) return missing(a);
            // The target is unsigned, so "-1" is refused by the parse itself and needs no range
            // check.
            if (!ParseNumber(*v, n)) return "option --seed needs a whole number, not '" + *v + "'";
            out.seed = n;
        } else if (a == "--frames") {
            auto v = value();
            std::int64_t n = 0;
            if (!v) return missing(a);
            // This target is signed, so "-5" parses and has to be turned down by the range check.
            if (!ParseNumber(*v, n) || n < 0)
                return "option --frames needs a whole number >= 0, not '" + *v + "'";
            out.frames = n;
        } else if (a == "--scene" && out.command.empty()) {
            // Reached only while no command is known. After one, --scene and its value fall
            // through to args, which leaves the word free for subcommands such as screenshot.
            auto v = value();
            if (!v || v->empty()) return missing(a);
            out.scene = *v;
        } else if (a == "--now") {
            auto v = value();
            if (!v) return missing(a);
            out.now = *v;
        } else if (a == "--remote-config") {
            auto v = value();
            if (!v) return missing(a);
            out.remoteConfig = *v;
        } else if (a == "--ads") {
            auto v = value();
            if (!v) return missing(a);
            if (*v != "reward" && *v != "cancel" && *v != "nofill" && *v != "fail")
                return "option --ads takes reward, cancel, nofill or fail, not '" + *v + "'";
            out.ads = *v;
        } else if (out.command.empty() && !a.empty() && a[0] != '-') {
            // An empty word or one with a leading dash cannot become the command; before a command
            // it ends as an unknown option.
            out.command = a;
        } else if (!out.command.empty()) {
            out.args.push_back(a);  // the subcommand's own words and flags
        } else {
            return "unknown option '" + a + "'";
        }
    }
    return std::nullopt;
}

// The text is written by hand, so an option or a changed default in the parser needs its line here
// too.
std::string UsageText() {
    return R"(usage: frostfire [options] [command [args]]

With no command the game starts at the start-up scene.

commands:
  profile show                 list every saved key with its type and value
  profile get KEY              print one value
  profile set KEY VALUE [--int|--float|--string]
                               write one value (keeps the key's type, else reads it from VALUE)
  profile reset                delete the whole profile
  screenshot --scene NAME_OR_INDEX [--input SCRIPT] [--frames K] [--size WxH]
             [--view X,Y,W,H] --out FILE.png
                               draw a scene offscreen into a PNG file; --view frames the world
                               region with top-left corner X,Y and size W x H (world units),
                               without the screen's UI
  replay (--level N|FILE | --scene NAME_OR_INDEX) --input SCRIPT [--frames N] [--json]
                               play an input script headless and print what happened
  validate [DIR|FILE]          check every level map and content file of DIR (default: the
                               content folder), or one file such as a map
  validate --prefab-table      print the prefab table of docs/levels.md

options:
  --data-dir DIR      where the profile and the log live
                      (default: $XDG_DATA_HOME/frostfire or ~/.local/share/frostfire)
  --headless          run without a window or sound device
  --frames N          stop after N frames
  --scene NAME        start in this scene (a name such as ui-gallery, or a build index)
  --seed N            seed of every random draw
  --now TIME          the date and time the game reads, e.g. 2026-12-23T10:00:00
  --remote-config URL where the remote configuration comes from (file:// or http(s)://)
  --ads MODE          outcome of simulated ads when headless: reward, cancel, nofill, fail
  --offline           behave as if there were no network
  -h, --help          this text
)";
}

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset, otherwise the path would start from
    // nothing. The directory is only named here, not created.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "frostfire";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "frostfire";
    return std::filesystem::current_path() / "frostfire-data";
}

}  // namespace app
