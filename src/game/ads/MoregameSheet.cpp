/*
 * Turns a spreadsheet's CSV export into a list of promoted games. ExportUrl fills the two ids into
 * the address pattern, and ParseCsv takes the text once it has been fetched, so nothing here
 * touches the network. Quotes have no special meaning to the parser: a comma ends a cell even
 * inside them.
 */
#include "game/ads/MoregameSheet.h"

#include <vector>

#include "engine/base/Log.h"

namespace game {
namespace {

// Yields one part more than there are separators, empty ones included: "a,,b" gives "a", "", "b".
// Empty text gives one empty part, which is why ParseCsv may read cells[0] without a size check.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Searching resumes behind the inserted text, so a replacement that itself contains the pattern
// cannot loop forever.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string MoregameSheet::ExportUrl(std::string_view sheetId, std::string_view gridId) {
    std::string url = exportAddress;
    ReplaceAll(url, "{sheet}", sheetId);
    ReplaceAll(url, "{grid}", gridId);
    return url;
}

MoregameInfors MoregameSheet::ParseCsv(std::string_view csv, std::string_view source) {
    std::string text(csv);
    std::erase(text, '\r');
    MoregameInfors out;
    const std::vector<std::string> lines = Split(text, '\n');
    for (std::size_t i = 0; i < lines.size(); i++) {
        const std::vector<std::string> cells = Split(lines[i], ',');
        // Tested before the header is skipped, so a header line with an empty first cell ends the
        // import with no games.
        if (cells[0].empty()) break;
        if (i == 0) continue;
        if (cells.size() < 5) {
            engine::Log::Errorf(
                "{} line {}: a game needs 5 cells (name, link, icon, feature, full "
                "picture) but has {}; line left out",
                source, i + 1, cells.size());
            continue;
        }
        MoregameInfor game;
        game.GameName = cells[0];
        game.GameLink = cells[1];
        game.IconLink = cells[2];
        if (game.IconLink.find(".png") == std::string::npos) game.IconLink += ".png";
        std::string feature = cells[3];
        for (char& c : feature)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        game.Feature = feature == "true";
        game.FullLink = cells[4];
        out.Moregames.push_back(std::move(game));
    }
    return out;
}

}  // namespace game
