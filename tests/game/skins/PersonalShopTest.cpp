// The personal skin cards: dealing five skins the player does not own, turning a card over,
// the ads that fill its bar, taking the skin, and the fresh deal once all five are owned.
#include "game/skins/PersonalShopMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Skin.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/scene/World.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/API.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/home/BackKeyController.h"
#include "game/home/UIManager.h"
#include "game/skins/PersonalItem.h"
#include "game/skins/PersonalShopPage.h"
#include "game/ui/Widgets.h"
#include "support/SavedProfile.h"
#include "support/SceneQueries.h"

namespace {

using game::GameConfig;
using game::PersonalItem;
using game::PersonalShopMgr;

class PersonalShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::EventDispatcher::ClearAllListener();
        ASSERT_TRUE(engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR));  // the heroes
        engine::Translator::Use({});  // texts read as their keys
        PersonalItem::showReward = [this](PersonalItem::Answer answer) {
            pending.push_back(std::move(answer));
        };
    }
    void TearDown() override {
        world.reset();
        PersonalItem::showReward = nullptr;
        game::EventDispatcher::ClearAllListener();
    }

    // The home scene's parts the page needs, the page, and a service facade holding `remote`.
    void Visit() {
        world.reset();
        game::EventDispatcher::ClearAllListener();
        world = std::make_unique<engine::World>();
        run = std::make_unique<engine::HeadlessRunner>(*world);
        world->BeginBuild();
        auto& api = world->CreateObject("API").AddComponent<game::API>();
        api.skinShopRemoteDF = remote;
        engine::Canvas& canvas = engine::UiFactory::CreateCanvas(*world, "HomeCanvas");
        engine::Transform& root = canvas.transform();
        auto& ui = root.gameObject().AddComponent<game::UIManager>();
        engine::RectTransform& home =
            engine::UiFactory::CreateRect(root, "HomePanel", game::ui::kCentre, {}, {1920, 1080});
        game::UIPanel& homePanel = game::ui::PagePanel(home.gameObject(), false);
        game::Page homePage;
        homePage.name = "HomePage";
        homePage.panels = {&homePanel};
        homePage.default_page = true;
        ui.pages = {homePage};
        auto& back = root.gameObject().AddComponent<game::BackKeyController>();
        mgr = &game::BuildPersonalShopPage(root, home.transform(), ui, homePanel, back);
        world->EndBuild();
        run->Step(1);
        game::UIManager::Instance().ShowPage(PersonalShopMgr::kPage, true);
        run->Step(1);
    }

    PersonalItem& Card(int k) { return *mgr->personalItems.at(static_cast<std::size_t>(k)); }
    void Press(const std::string& name) { testing_support::PressButton(*world, name); }
    bool Shown(const std::string& name) { return world->Find(name) != nullptr; }
    std::string Text(const std::string& name) { return testing_support::TextOf(*world, name); }
    void TurnOver(int k) {
        Press("PersonalCard" + std::to_string(k));
        run->Step(30);  // 19 steps of 0.01 s, at least a frame each
    }
    // Watches n ads for card k, each answered `watched`.
    void WatchAds(int k, int n, bool watched = true) {
        for (int i = 0; i < n; i++) {
            Press("PersonalAdsButton" + std::to_string(k));
            ASSERT_FALSE(pending.empty());
            auto answer = std::move(pending.back());
            pending.clear();
            answer(watched);
        }
    }
    float BarWidth(int k) {
        engine::GameObject* fill = world->Find("PersonalBarFill" + std::to_string(k));
        return fill ? fill->GetComponent<engine::RectTransform>()->sizeDelta.x : -1.0f;
    }
    // Owns skin k's card's skin the way the card gives it: a full bar, then the get button.
    void Take(int k) {
        if (Card(k).facedUp) TurnOver(k);
        WatchAds(k, Card(k).Need() - Card(k).AdsWatched());
        Press("PersonalGetButton" + std::to_string(k));
        run->Step(30);
    }
    // The skin the boy of card k wears.
    std::string Worn(int k) {
        const engine::Skeleton* skeleton = Card(k).playerFire->skeleton();
        return skeleton && skeleton->skin() ? skeleton->skin()->name() : "";
    }
    std::set<int> Dealt() { return {mgr->dataList.begin(), mgr->dataList.end()}; }

    // Declared first: the profile outlives the world.
    testing_support::SavedProfile profile;
    engine::LogCapture log;
    game::SkinShopRemote remote;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::HeadlessRunner> run;
    PersonalShopMgr* mgr = nullptr;
    std::vector<PersonalItem::Answer> pending;
};

// --- the bar --------------------------------------------------------------------------------

TEST_F(PersonalShopTest, EachAdMovesTheBarOneStepAndTheLastFillsIt) {
    struct Case {
        int need;
        std::vector<float> widths;  // after each ad
    };
    const Case cases[] = {
        {7, {22, 44, 66, 88, 110, 132, 150}},
        {15, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150}},
        {4, {38, 76, 114, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("need " + std::to_string(c.need));
        profile->DeleteAll();
        // Every dealable skin needs the same, so card 0 needs c.need whatever it was dealt.
        remote.skinIndex = {1, 2, 3, 4, 5, 6};
        remote.skinPercent.assign(6, c.need);
        Visit();
        TurnOver(0);
        EXPECT_EQ(Text("PersonalProgressText0"), "0/" + std::to_string(c.need));
        EXPECT_EQ(BarWidth(0), 0.0f);
        WatchAds(0, 1, false);  // a cancelled ad moves nothing
        EXPECT_EQ(BarWidth(0), 0.0f);
        for (std::size_t i = 0; i < c.widths.size(); i++) {
            EXPECT_TRUE(Shown("PersonalAdsButton0"));
            EXPECT_FALSE(Shown("PersonalGetButton0"));
            WatchAds(0, 1);
            EXPECT_EQ(BarWidth(0), c.widths[i]) << "after ad " << i + 1;
        }
        const std::string full = std::to_string(c.need) + "/" + std::to_string(c.need);
        EXPECT_EQ(Text("PersonalProgressText0"), full);
        EXPECT_TRUE(Shown("PersonalGetButton0"));
        EXPECT_EQ(Text("PersonalGetButton0Text"), "Get Skin");
        EXPECT_FALSE(Shown("PersonalAdsButton0"));
        EXPECT_TRUE(Shown("PersonalCardGlow0"));
        EXPECT_TRUE(Shown("PersonalShopNotif"));  // the home button tells of a skin to take
        EXPECT_EQ(profile->GetInt("PersonalItemValue0"), c.need);
    }
}

// --- turning a card over --------------------------------------------------------------------

TEST_F(PersonalShopTest, TurningACardRevealsItsBackMirroredAtHalfWayAndOnlyOnce) {
    Visit();
    PersonalItem& card = Card(1);
    engine::Image& image = *card.cardImage;
    EXPECT_TRUE(Shown("PersonalCardHand"));
    EXPECT_EQ(image.transform().GetSiblingIndex(), card.transform().childCount() - 1);
    EXPECT_EQ(image.sprite, card.faceSprite);

    Press("PersonalCard1");
    EXPECT_FALSE(card.facedUp);
    EXPECT_EQ(profile->GetInt("HasTutCard"), 1);
    EXPECT_FALSE(Shown("PersonalCardHand"));
    run->Step(3);  // part way: still the cover, narrowing
    EXPECT_LT(card.rotation, 90.0f);
    EXPECT_GT(card.transform().localScale().x, 0.0f);
    EXPECT_LT(card.transform().localScale().x, 1.0f);
    EXPECT_EQ(image.sprite, card.faceSprite);
    run->StepUntil([&] { return card.rotation > 90.0f; }, 30);
    EXPECT_EQ(card.xScale, -1.0f);
    EXPECT_EQ(image.sprite, card.backSprite);
    EXPECT_EQ(image.transform().GetSiblingIndex(), 0);  // under the bar and buttons
    run->Step(30);
    EXPECT_EQ(card.rotation, 180.0f);
    EXPECT_FLOAT_EQ(card.transform().localScale().x, 1.0f);  // the back reads the right way
    EXPECT_EQ(profile->GetInt("PersonalItemOpened1"), 1);
    EXPECT_TRUE(Shown("PersonalAdsButton1"));
    EXPECT_TRUE(Shown("PersonalBar1"));

    // A second tap on the turned card does nothing.
    card.RotateCardFunc();
    run->Step(1);
    EXPECT_EQ(card.rotation, 180.0f);
    EXPECT_EQ(card.xScale, -1.0f);
    EXPECT_EQ(image.sprite, card.backSprite);
    EXPECT_FALSE(card.turning());
    // The other cards stay covered, their buttons hidden.
    EXPECT_TRUE(Card(0).facedUp);
    EXPECT_FALSE(Shown("PersonalAdsButton0"));
    EXPECT_FALSE(Shown("PersonalGetButton0"));
}

// --- dealing --------------------------------------------------------------------------------

TEST_F(PersonalShopTest, TheFirstDealDrawsFiveDealableSkinsNotOwned) {
    // The first entry is never dealt; owned skins are not dealt, nor numbers that are no skin.
    remote.skinIndex = {3, 5, 7, 9, 0, 10, 11, 12, 27, 13};
    remote.skinPercent = {1, 2, 3, 4, 0, 5, 6, 7, 0, 8};
    GameConfig::UnlockSkin(7);
    GameConfig::UnlockSkin(12);
    Visit();
    EXPECT_EQ(Dealt(), (std::set<int>{5, 9, 10, 11, 13}));
    const std::map<int, int> needs{{5, 2}, {9, 4}, {10, 5}, {11, 6}, {13, 8}};
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(profile->GetInt("PersonalItem" + std::to_string(k)), Card(k).skinIndex);
        EXPECT_TRUE(Card(k).facedUp);
        // The card's need is the ad count at its skin's place in the remote list.
        EXPECT_EQ(Card(k).Need(), needs.at(Card(k).skinIndex)) << k;
    }
    EXPECT_TRUE(Shown("PersonalShopButton"));
    EXPECT_FALSE(Shown("PersonalShopNotif"));
    EXPECT_TRUE(log.AnyContaining("names skin 27 at 8, which is no skin to deal"));
}

TEST_F(PersonalShopTest, NoDealWithFewerThanFiveDealableSkinsNotOwned) {
    remote.skinIndex = {3, 5, 7, 9, 10, 11};
    remote.skinPercent = {1, 2, 3, 4, 5, 6};
    GameConfig::UnlockSkin(9);  // four left, and the first entry does not count
    Visit();
    EXPECT_TRUE(mgr->dataList.empty());
    EXPECT_EQ(profile->GetInt("PersonalItem0"), 0);
    EXPECT_FALSE(Shown("PersonalShopButton"));  // no cards to show
    Press("PersonalCard0");                     // an undealt card does not turn
    EXPECT_TRUE(Card(0).facedUp);
}

TEST_F(PersonalShopTest, TheDealAndTheCardsAreReadBackOnTheNextVisit) {
    remote.skinIndex = {1, 2, 3, 4, 5, 6, 7, 8};
    remote.skinPercent.assign(8, 7);
    Visit();
    const std::vector<int> first = mgr->dataList;
    TurnOver(2);
    WatchAds(2, 2);
    // An ad still playing when the player leaves counts for its card when it ends.
    Press("PersonalAdsButton2");
    ASSERT_EQ(pending.size(), 1u);
    auto lateAnswer = std::move(pending.back());
    pending.clear();
    profile.Reopen();
    Visit();
    lateAnswer(true);
    EXPECT_EQ(mgr->dataList, first);
    EXPECT_FALSE(Card(2).facedUp);  // shown turned at once, no animation
    EXPECT_EQ(Card(2).rotation, 180.0f);
    EXPECT_EQ(Card(2).cardImage->sprite, Card(2).backSprite);
    EXPECT_EQ(Text("PersonalProgressText2"), "3/7");
    EXPECT_TRUE(Shown("PersonalAdsButton2"));
    EXPECT_TRUE(Card(0).facedUp);
    EXPECT_FALSE(Shown("PersonalCardHand"));  // a card was turned once
}

// --- taking the skin ------------------------------------------------------------------------

TEST_F(PersonalShopTest, TakingTheSkinPaysTheNeedOwnsAndWearsIt) {
    remote.skinIndex = {1, 2, 3, 4, 5, 6};
    remote.skinPercent.assign(6, 7);
    Visit();
    int shopSkinPosts = 0;
    game::EventDispatcher::RegisterListener(nullptr, game::EventID::UpdateShopSkin, 1,
                                            [&](auto*, auto&) { shopSkinPosts++; });
    TurnOver(3);
    WatchAds(3, 7);
    const int skin = Card(3).skinIndex;
    game::API::setRewardCount(12);
    Press("PersonalGetButton3");
    EXPECT_EQ(game::API::rewardCount(), 5);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(skin));
    EXPECT_EQ(GameConfig::SelectedSkin(), skin);
    EXPECT_EQ(shopSkinPosts, 1);
    EXPECT_EQ(Text("PersonalGetButton3Text"), "Unlocked");
    EXPECT_FALSE(Shown("PersonalBar3"));
    EXPECT_FALSE(Shown("PersonalCardGlow3"));
    EXPECT_FALSE(Shown("PersonalShopNotif"));
    // Taking it again pays nothing more.
    Press("PersonalGetButton3");
    EXPECT_EQ(game::API::rewardCount(), 5);
    EXPECT_EQ(shopSkinPosts, 1);
}

TEST_F(PersonalShopTest, AllFiveOwnedDealsAFreshFiveWhileFiveRemain) {
    remote.skinIndex = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 11 dealable
    remote.skinPercent.assign(12, 2);
    Visit();
    const std::set<int> first = Dealt();
    const int firstOfCard0 = Card(0).skinIndex;
    EXPECT_EQ(Worn(0), "Char/B" + std::to_string(firstOfCard0));
    for (int k = 0; k < 4; k++)
        Take(k);
    TurnOver(4);
    WatchAds(4, Card(4).Need());
    Press("PersonalGetButton4");
    // The cards turn back; each keeps its old skin until its cover hides it.
    run->Step(3);
    EXPECT_NE(Card(0).skinIndex, firstOfCard0);
    EXPECT_EQ(Worn(0), "Char/B" + std::to_string(firstOfCard0));
    run->Step(30);
    EXPECT_EQ(Worn(0), "Char/B" + std::to_string(Card(0).skinIndex));
    const std::set<int> second = Dealt();
    EXPECT_EQ(second.size(), 5u);
    for (int s : second) {
        EXPECT_FALSE(first.count(s)) << s;
        EXPECT_FALSE(GameConfig::IsUnlockedSkin(s)) << s;
    }
    for (int k = 0; k < 5; k++) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Card(k).facedUp);
        EXPECT_EQ(Card(k).rotation, 0.0f);  // turned back to the cover
        EXPECT_EQ(Card(k).cardImage->sprite, Card(k).faceSprite);
        EXPECT_EQ(profile->GetInt("PersonalItemOpened" + std::to_string(k)), 0);
        EXPECT_EQ(profile->GetInt("PersonalItemValue" + std::to_string(k)), 0);
        EXPECT_FALSE(Shown("PersonalGetButton" + std::to_string(k)));
        EXPECT_FALSE(Shown("PersonalAdsButton" + std::to_string(k)));
    }

    // With fewer than five left, taking the fifth keeps the five cards, all unlocked.
    for (int k = 0; k < 5; k++)
        Take(k);
    EXPECT_EQ(Dealt(), second);
    for (int k = 0; k < 5; k++) {
        EXPECT_FALSE(Card(k).facedUp);
        EXPECT_EQ(Text("PersonalGetButton" + std::to_string(k) + "Text"), "Unlocked");
    }
    EXPECT_TRUE(Shown("PersonalShopButton"));  // one skin is still to get
}

TEST_F(PersonalShopTest, FiveOwnedElsewhereAreDealtAfreshOnTheNextVisit) {
    remote.skinIndex = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    remote.skinPercent.assign(11, 2);
    Visit();
    const std::set<int> first = Dealt();
    for (int s : first)
        GameConfig::UnlockSkin(s);  // bought in the shop meanwhile
    Visit();
    for (int s : Dealt())
        EXPECT_FALSE(first.count(s)) << s;
}

}  // namespace
