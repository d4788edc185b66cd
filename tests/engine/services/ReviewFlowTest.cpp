// The desktop review flow: the information is the store page setting, answered on the main
// thread; no page or no network fails; launching opens the page through the link opener.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/services/DesktopReviewFlow.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Reachability.h"
#include "engine/services/RecordingLinkOpener.h"
#include "engine/services/ScriptedReviewFlow.h"

namespace engine {
namespace {

// Binds a recording opener in place of the real one, so launching a review is recorded, and owns
// the world whose main-thread queue delivers the answers.
class ReviewFlowTest : public ::testing::Test {
protected:
    void SetUp() override { LinkOpener::Use(&opener); }
    void TearDown() override {
        // Both settings are global. The opener is a member of this fixture and must be unbound
        // before it is destroyed, and the network is switched back on because a test here turns it
        // off.
        LinkOpener::Use(nullptr);
        Reachability::SetReachable(true);
    }
    // Requests the information; the answer after the main-thread queue ran.
    struct Answer {
        // A count, not a flag, so that an answer given twice is noticed as well as one never
        // given.
        int calls = 0;
        bool ok = false;
        ReviewInfo info;
    };
    Answer Request(ReviewFlow& flow) {
        Answer answer;
        // The callback holds a reference to the local answer, so the queue has to be drained
        // before this method returns. The count is checked first to show that nothing is answered
        // synchronously.
        flow.RequestReviewInfo([&answer](bool ok, const ReviewInfo& info) {
            answer.calls++;
            answer.ok = ok;
            answer.info = info;
        });
        EXPECT_EQ(answer.calls, 0) << "answered from inside the call";
        world.DrainMainThreadQueue();
        return answer;
    }

    World world;
    LogCapture log;
    RecordingLinkOpener opener;
};

TEST_F(ReviewFlowTest, TheStorePageComesBackOnTheMainThreadAndLaunchingOpensIt) {
    std::string page = "https://store.example/frostfire";
    // The lambda captures page by reference, so the assignment further down changes what the next
    // request reads without building a new flow.
    DesktopReviewFlow flow(world, [&page] { return page; });
    Answer answer = Request(flow);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.info.storeLink, page);
    flow.LaunchReview(answer.info);
    EXPECT_EQ(opener.opened, std::vector<std::string>{page});

    page = "https://store.example/changed";  // read at each request
    EXPECT_EQ(Request(flow).info.storeLink, page);
}

TEST_F(ReviewFlowTest, NoStorePageOrNoNetworkFails) {
    // An empty page still has to produce exactly one answer, a failed one; a caller waiting for it
    // must not be left hanging.
    DesktopReviewFlow none(world, std::string());
    Answer a = Request(none);
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(log.AnyContaining("no store page"));

    Reachability::SetReachable(false);
    // Here the page is valid and only the network is missing. The failed answer must carry no
    // link, and neither failing request may have asked the opener for anything.
    DesktopReviewFlow offline(world, "https://store.example/frostfire");
    Answer b = Request(offline);
    EXPECT_FALSE(b.ok);
    EXPECT_TRUE(b.info.storeLink.empty());
    EXPECT_TRUE(log.AnyContaining("offline"));
    EXPECT_TRUE(opener.asked.empty());
}

TEST_F(ReviewFlowTest, AnAnswerQueuedForADestroyedFlowIsDropped) {
    // The counter lives outside the inner block, so a callback that ran after its flow was gone
    // would still be counted properly. Both flows are destroyed with a request outstanding, and
    // only then is the queue drained.
    int calls = 0;
    {
        DesktopReviewFlow flow(world, "https://store.example/frostfire");
        flow.RequestReviewInfo([&calls](bool, const ReviewInfo&) { calls++; });
        ScriptedReviewFlow scripted(world);
        scripted.RequestReviewInfo([&calls](bool, const ReviewInfo&) { calls++; });
    }
    world.DrainMainThreadQueue();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
