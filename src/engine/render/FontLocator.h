#pragma once
// Finds the game's font files at run time: DejaVuSans.ttf (regular) and DejaVuSans-Bold.ttf.
// Looked for, in order:
//   1. the folder in FROSTFIRE_FONT_DIR, if set
//   2. /usr/share/fonts/truetype/dejavu, /usr/share/fonts/dejavu, /usr/share/fonts/TTF,
//      /usr/local/share/fonts, ~/.local/share/fonts, ~/.fonts
//   3. fc-match "DejaVu Sans" (fontconfig's answer, when the program is there)
// Tests can replace the folders and turn fc-match off.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FontLocator {
public:
    FontLocator();  // the default folders, fc-match on
    FontLocator(std::vector<std::filesystem::path> dirs, bool useFcMatch);

    // The file, or nullopt with error() saying what was looked for and where.
    std::optional<std::filesystem::path> Find(bool bold);
    const std::string& error() const { return error_; }
    const std::vector<std::filesystem::path>& dirs() const { return dirs_; }

private:
    std::vector<std::filesystem::path> dirs_;
    bool useFcMatch_;
    std::string error_;
};

}  // namespace engine
