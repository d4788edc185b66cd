// The shared web transfer's address rules: which addresses may be fetched (and when offline),
// and how file URLs map to local paths.
#include "engine/services/WebRequest.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/Reachability.h"

namespace engine {
namespace {

TEST(WebRequestTest, AddressesAreCheckedBeforeAnyTransfer) {
    // A file URL is allowed while offline, whereas an https one is not. The NUL case passes its
    // length of 27 explicitly: 21 characters up to "/a", the NUL and the five of ".evil". Without
    // it the string would end at the NUL and be an ordinary, allowed address.
    const struct {
        std::string url;
        bool online;
        const char* refusal;  // "" when allowed
    } cases[] = {
        {"https://cfg.example/a.json", true, ""},
        {"HTTP://cfg.example/a.json", true, ""},
        {"file:///tmp/a.json", false, ""},
        {"file://localhost/tmp/a.json", false, ""},
        {"https://cfg.example/a.json", false, "offline"},
        {"ftp://cfg.example/a", true, "refused the URL: only file://"},
        {"javascript:alert(1)", true, "refused the URL: only file://"},
        {"cfg.example/a.json", true, "refused the URL: only file://"},
        {"http:/cfg.example", true, "refused the URL: expected http://"},
        {"file://other.host/etc/passwd", true, "refused the URL: a file URL needs"},
        {"file:///tmp/a%00b", true, "refused the URL: a file URL needs"},
        {std::string("https://cfg.example/a\0.evil", 27), true,
         "refused the URL: it contains a NUL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Reachability::SetReachable(c.online);
        const std::string why = WebRequest::Refusal(c.url);
        // An allowed address is compared exactly, because every string starts with the empty
        // prefix and the other branch would accept any refusal for it. Refusals are matched by
        // their beginning only.
        if (*c.refusal == '\0')
            EXPECT_EQ(why, "");
        else
            EXPECT_TRUE(why.starts_with(c.refusal)) << why;
    }
    // Reachability is global, and the last case need not leave it in the state other tests expect.
    Reachability::SetReachable(true);
}

TEST(WebRequestTest, FileUrlsDecodeToLocalAbsolutePaths) {
    // The %20 becomes a space. Scheme and localhost are matched regardless of case, and an empty
    // result stands for a URL that names no local absolute path: another host, a relative path or
    // another scheme.
    EXPECT_EQ(WebRequest::FilePath("file:///a/b%20c.png"), "/a/b c.png");
    EXPECT_EQ(WebRequest::FilePath("FILE://LOCALHOST/x"), "/x");
    EXPECT_EQ(WebRequest::FilePath("file://host/x"), "");
    EXPECT_EQ(WebRequest::FilePath("file:relative"), "");
    EXPECT_EQ(WebRequest::FilePath("https://x/y"), "");
}

}  // namespace
}  // namespace engine
