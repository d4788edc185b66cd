// Reading the remote list of promoted games: good lists, the defaults of missing members, and
// broken values that leave the list empty or lose only the broken entry, with a line naming
// the key.
#include "game/ads/MoregameInfors.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace {

using game::MoregameInfor;
using game::MoregameInfors;

// Checks how Parse turns the JSON text of the remote list into games and which error lines it logs
// on the way. A fault in the outer value empties the whole list, while a fault in one entry costs
// that entry alone. The key is passed along with the text, and the error lines quote it to show
// which remote value was bad.
constexpr std::string_view kKey = "moregameInfor_tandrel";

TEST(MoregameInforsTest, ReadsEveryMemberAndRoundTrips) {
    const auto list = MoregameInfors::Parse(
        R"({"Moregames":[{"GameName":"Ice Run","IconLink":"https://cdn/x.png",
            "GameLink":"https://store/details?id=com.a","FullLink":"https://cdn/full.png",
            "Feature":true},{"GameName":"Bare"}]})",
        kKey);
    ASSERT_EQ(list.Moregames.size(), 2u);
    EXPECT_EQ(list.Moregames[0],
              (MoregameInfor{"Ice Run", "https://cdn/x.png", "https://store/details?id=com.a",
                             "https://cdn/full.png", true}));
    // An entry with just a name is valid: the three addresses become empty strings and Feature
    // becomes false.
    EXPECT_EQ(list.Moregames[1], (MoregameInfor{"Bare", "", "", "", false}));
    // Writing the list out and reading it back must give an equal list, default members included.
    EXPECT_EQ(MoregameInfors::Parse(list.ToJson(), kKey), list);
}

TEST(MoregameInforsTest, BrokenValuesGiveAnEmptyListAndALineNamingTheKey) {
    struct Case {
        const char* text;
        const char* line;  // "" = no error line
    };
    // Empty text, blank text and a null list count as "no games" and stay silent; the other values
    // are errors. In the cut-off JSON the text is 29 characters long, so the parser reports its
    // end at column 30.
    const Case cases[] = {
        {"", ""},
        {"  \n", ""},
        {R"({"Moregames":null})", ""},
        {R"({"Moregames":[{"GameName":"A")",
         "More games \"moregameInfor_tandrel\": not valid JSON (line 1, column 30: syntax error "
         "while parsing object - unexpected end of input; expected '}'); no games loaded"},
        {R"(["A"])",
         "More games \"moregameInfor_tandrel\": the value should be an object but is "
         "array; no games loaded"},
        {R"({"Games":[]})",
         "More games \"moregameInfor_tandrel\": the value has no \"Moregames\" list; no games "
         "loaded"},
        {R"({"Moregames":{"GameName":"A"}})",
         "More games \"moregameInfor_tandrel\": \"Moregames\" should be a list but is object; no "
         "games loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps an earlier case's line from satisfying this one.
        engine::LogCapture log;
        EXPECT_TRUE(MoregameInfors::Parse(c.text, kKey).Moregames.empty());
        if (*c.line) {
            EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.line))
                << (log.lines().empty() ? "no line" : log.lines().front().text);
        } else {
            // Silent means no line at any level, not merely no error.
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST(MoregameInforsTest, AnUnreadableEntryIsLeftOutAndTheOthersKept) {
    engine::LogCapture log;
    const auto list = MoregameInfors::Parse(
        R"({"Moregames":[{"GameName":"A"},{"GameName":5},{"GameName":"C","Feature":"yes"},
            "D",{"GameName":"E"}]})",
        kKey);
    // Of entries 0 to 4, numbers 1, 2 and 3 are broken, so A and E move together to places 0 and
    // 1. The log lines still count from zero in the original list, which is how "game 3" is the
    // bare string "D".
    ASSERT_EQ(list.Moregames.size(), 2u);
    EXPECT_EQ(list.Moregames[0].GameName, "A");
    EXPECT_EQ(list.Moregames[1].GameName, "E");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "More games \"moregameInfor_tandrel\": game 1 left out: \"GameName\" "
                        "should be text but is number"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "More games \"moregameInfor_tandrel\": game 2 left out: \"Feature\" "
                        "should be true or false but is string"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "More games \"moregameInfor_tandrel\": game 3 left out: a game should be "
                        "an object but is string"));
}

}  // namespace
