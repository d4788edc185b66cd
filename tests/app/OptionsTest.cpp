// The program's command line: global options anywhere, the command's own words kept for it.
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(OptionsTest, GlobalOptionsAndTheCommandsOwnWords) {
    app::Options o;
    // Global options are taken out with their values even after the command, while --int stays in
    // args for the command to read.
    ASSERT_EQ(
        app::ParseOptions(
            {"profile", "set", "Gold", "5", "--int", "--data-dir", "/tmp/x", "--seed", "7"}, o),
        std::nullopt);
    EXPECT_EQ(o.command, "profile");
    EXPECT_EQ(o.args, (std::vector<std::string>{"set", "Gold", "5", "--int"}));
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o.seed, 7u);

    app::Options s;
    // --frames is still global after a command, but --scene is not: it goes to args with its value
    // and s.scene stays unset.
    ASSERT_EQ(app::ParseOptions(
                  {"screenshot", "--scene", "ui-gallery", "--out", "a.png", "--frames", "3"}, s),
              std::nullopt);
    EXPECT_EQ(s.args, (std::vector<std::string>{"--scene", "ui-gallery", "--out", "a.png"}))
        << "--scene belongs to the command once one is given";
    EXPECT_EQ(s.frames, 3);
    EXPECT_FALSE(s.scene);

    app::Options g;
    // With no command word, the same --scene fills the global field instead.
    ASSERT_EQ(
        app::ParseOptions({"--headless", "--scene", "Level3", "--offline", "--ads", "cancel"}, g),
        std::nullopt);
    EXPECT_TRUE(g.command.empty());
    EXPECT_EQ(g.scene, "Level3");
    EXPECT_TRUE(g.headless && g.offline);
    EXPECT_EQ(g.ads, "cancel");
}

TEST(OptionsTest, BadOptionsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> argv;
        const char* mentions;
    };
    // Covers a negative count, a missing value, text that is no number, a word outside the
    // accepted set, an empty path and an unknown option.
    for (const Case& c : {Case{{"--frames", "-1"}, "--frames"}, Case{{"--frames"}, "--frames"},
                          Case{{"--seed", "abc"}, "--seed"}, Case{{"--ads", "maybe"}, "--ads"},
                          Case{{"--data-dir", ""}, "--data-dir"}, Case{{"--bogus"}, "--bogus"}}) {
        app::Options o;
        auto error = app::ParseOptions(c.argv, o);
        // Ends the test if there is no error text, since the next line dereferences it.
        ASSERT_TRUE(error) << c.argv[0];
        EXPECT_NE(error->find(c.mentions), std::string::npos) << *error;
    }
}

}  // namespace
