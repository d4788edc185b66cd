// Importing a default list of promoted games from a spreadsheet's CSV export.
#include "game/ads/MoregameSheet.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

using game::MoregameInfor;
using game::MoregameSheet;

// Runs small CSV texts through the sheet parser and compares whole game lists, then checks the
// error for a short line and the export address. The first line counts as the header whatever it
// says, and an empty first cell ends the reading, even on the header. Cells come as name, link,
// icon, feature, full picture, while the expected games list the icon before the link.
TEST(MoregameSheetTest, ParsesTheSheetByItsRules) {
    struct Case {
        const char* what;
        const char* csv;
        std::vector<MoregameInfor> games;
    };
    const Case cases[] = {
        {"header skipped, icon gets .png, feature in any case, carriage returns removed",
         "Name,Link,Icon,Feature,Full\r\n"
         "Ice Run,https://s/a,https://c/a,TRUE,https://c/full.png\r\n"
         "Fire Jump,https://s/b,https://c/b.png?v=2,false,\r\n",
         {{"Ice Run", "https://c/a.png", "https://s/a", "https://c/full.png", true},
          {"Fire Jump", "https://c/b.png?v=2", "https://s/b", "", false}}},
        {"stops at the first line with an empty first cell",
         "Name,Link,Icon,Feature,Full\nA,l,i,yes,f\n,x,y,z,w\nB,l,i,true,f\n",
         {{"A", "i.png", "l", "f", false}}},
        {"an empty header line stops at once", ",Link,Icon\nA,l,i,true,f\n", {}},
        {"no trailing newline", "h\nA,l,i.png,True,", {{"A", "i.png", "l", "", true}}},
        {"extra cells ignored", "h\nA,l,i,true,f,extra", {{"A", "i.png", "l", "f", true}}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MoregameSheet::ParseCsv(c.csv).Moregames, c.games);
    }
}

TEST(MoregameSheetTest, AShortLineIsLeftOutWithItsLineNumber) {
    engine::LogCapture log;
    const auto list = MoregameSheet::ParseCsv("h\nA,l,i\nB,l,i,true,f\n", "android sheet");
    // Stops here on a wrong size, since the next check reads element 0.
    ASSERT_EQ(list.Moregames.size(), 1u);
    EXPECT_EQ(list.Moregames[0].GameName, "B");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "android sheet line 2: a game needs 5 cells (name, link, icon, feature, "
                        "full picture) but has 3; line left out"));
}

TEST(MoregameSheetTest, ExportAddressTakesTheIds) {
    EXPECT_EQ(MoregameSheet::ExportUrl("abc123", "42"),
              "https://docs.google.com/spreadsheets/d/abc123/export?format=csv&gid=42");
}

}  // namespace
