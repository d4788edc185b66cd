#pragma once
// Authoring: importing a default list of promoted games from a spreadsheet exported as CSV (not
// used while the game runs).
//
// Parse rules: every "\r" is removed; the text is split into lines at "\n" and each line into
// cells at ","; reading stops at the first line whose first cell is empty; the first line holds
// the headers and is skipped; every other line is one game: cell 0 "GameName", cell 1
// "GameLink", cell 2 "IconLink" (".png" appended when it does not contain ".png"), cell 3
// "Feature" (true when the cell in lower case is "true"), cell 4 "FullLink". A game line with
// fewer than 5 cells is left out with an error line naming the line; the others are kept.
//
// The sheet's address is ExportUrl(sheetId, gridId) from the setting exportAddress, where
// "{sheet}" and "{grid}" stand for the ids (MoregameManager keeps the ids of each platform).
#include <string>
#include <string_view>

#include "game/ads/MoregameInfors.h"

namespace game {

class MoregameSheet {
public:
    MoregameSheet() = delete;

    static inline std::string exportAddress =
        "https://docs.google.com/spreadsheets/d/{sheet}/export?format=csv&gid={grid}";

    static std::string ExportUrl(std::string_view sheetId, std::string_view gridId);
    // source names the sheet in error lines.
    static MoregameInfors ParseCsv(std::string_view csv, std::string_view source = "sheet");
};

}  // namespace game
