// Opening web links: which links the desktop opener accepts, that a link reaches the opener
// program as one literal argument (no shell ever sees it), and the binding's answer when no
// opener is bound. The opener program is a script in a temporary directory, never xdg-open.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/RecordingLinkOpener.h"
#include "engine/services/XdgLinkOpener.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::TempDir;

// Reads in binary so the bytes compare exactly; a file that cannot be opened gives an empty
// string, which then fails the comparison with the expected text.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A stand-in for xdg-open that writes its argument count and its first argument next to
// itself, and nothing else.
std::filesystem::path RecordingScript(const TempDir& dir) {
    auto script = dir / "fake-open";
    // $0 is the script's own path, so the results land beside it as fake-open.count and
    // fake-open.arg. printf '%s' adds no newline, which keeps the argument comparable byte for
    // byte. The temporary stream closes at the end of the statement, so the script is complete
    // before it is run.
    std::ofstream(script) << "#!/bin/sh\n"
                             "printf '%s' \"$#\" > \"$0.count\"\n"
                             "printf '%s' \"$1\" > \"$0.arg\"\n";
    // A file created by a stream has no execute permission, and without it the script could not be
    // started.
    chmod(script.c_str(), 0755);
    return script;
}

TEST(LinkOpenerTest, OnlyHttpAndHttpsLinksWithAHostAreOpened) {
    const struct {
        const char* url;
        bool opens;
        const char* logged;  // a fragment of the refusal
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.game", true, ""},
        {"http://example.com", true, ""},
        {"HTTPS://EXAMPLE.COM/Page", true, ""},
        {"javascript:alert(1)", false, "scheme \"javascript\""},
        {"file:///etc/passwd", false, "scheme \"file\""},
        {"market://details?id=com.example.game", false, "scheme \"market\""},
        {"intent://scan/#Intent;scheme=zxing;end", false, "scheme \"intent\""},
        {"ftp://example.com/x", false, "scheme \"ftp\""},
        {"--help", false, "without a scheme"},
        {"example.com/page", false, "without a scheme"},
        {"", false, "without a scheme"},
        {"https:example.com", false, "without a host"},
        {"https:///path", false, "without a host"},
        {"https://", false, "without a host"},
        {"https://example.com/\nforged", false, "control characters"},
        {"https://example.com/\x1b[2J", false, "control characters"},
    };
    RecordingLinkOpener opener;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A new capture for each case keeps an earlier refusal from satisfying this one's log
        // checks.
        LogCapture log;
        EXPECT_EQ(opener.Open(c.url), c.opens);
        // Refusal gives an empty text for an acceptable link, so the recording opener and the
        // desktop opener's rule must agree on each case.
        EXPECT_EQ(XdgLinkOpener::Refusal(c.url).empty(), c.opens);
        if (!c.opens) {
            EXPECT_TRUE(log.Has(LogLevel::Warning, XdgLinkOpener::Refusal(c.url)));
            EXPECT_TRUE(log.AnyContaining(c.logged));
        }
    }
    // asked counts refused links too, all 16 here, while opened holds just the 3 accepted ones.
    EXPECT_EQ(opener.asked.size(), std::size(cases));
    EXPECT_EQ(opener.opened.size(), 3u);
}

TEST(LinkOpenerTest, AHostileLinkReachesTheProgramAsOneLiteralArgument) {
    TempDir dir;
    auto script = RecordingScript(dir);
    const std::string p = dir.path().string();
    // Each touch, and the final redirection, would create its own pwned file if a shell
    // interpreted the link. Splitting at the spaces would show up as an argument count above 1.
    const std::string link = "https://x.example/a b?q=$(touch " + p + "/pwned1)&r=`touch " + p +
                             "/pwned2`;touch " + p + "/pwned3|touch " + p + "/pwned4 'q' \"d\" * " +
                             "&& touch " + p + "/pwned5 > " + p + "/pwned6";
    LogCapture log;
    XdgLinkOpener opener(script.string());
    ASSERT_TRUE(opener.Open(link));
    // The script runs as a separate process, so its result files can be relied on only after this
    // wait.
    ASSERT_TRUE(opener.WaitForChildren(5));
    EXPECT_EQ(opener.running(), 0);
    EXPECT_EQ(ReadAll(p + "/fake-open.count"), "1");
    EXPECT_EQ(ReadAll(p + "/fake-open.arg"), link);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("pwned"), std::string::npos)
            << entry.path();
    // The log names the address without its query.
    EXPECT_FALSE(log.AnyContaining("touch"));
}

TEST(LinkOpenerTest, RefusedLinksAndAMissingProgramStartNothing) {
    TempDir dir;
    auto script = RecordingScript(dir);
    XdgLinkOpener opener(script.string());
    LogCapture log;
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    EXPECT_EQ(opener.running(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "fake-open.count"));

    // A program that cannot be started must make Open itself return false, so the caller learns of
    // it at once.
    XdgLinkOpener missing((dir / "no-such-program").string());
    EXPECT_FALSE(missing.Open("https://example.com"));
    EXPECT_TRUE(log.AnyContaining("cannot start"));
}

TEST(LinkOpenerTest, TheBindingRefusesWithAWarningWhenNothingIsBound) {
    LogCapture log;
    // Clears any binding first, so that the later Use(&opener) can expect null as the previous
    // one.
    LinkOpener::Use(nullptr);
    EXPECT_FALSE(LinkOpener::OpenLink("https://example.com"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);

    RecordingLinkOpener opener;
    EXPECT_EQ(LinkOpener::Use(&opener), nullptr);
    EXPECT_TRUE(LinkOpener::OpenLink("https://example.com"));
    // Unbinds the local opener before it is destroyed; the returned pointer shows it was still the
    // bound one.
    EXPECT_EQ(LinkOpener::Use(nullptr), &opener);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.com"});
}

}  // namespace
}  // namespace engine
