// The small components of a level screen: theme picture, balance texts, the swap button's
// picture, the pet hint, the turn hint, the button hint, the loading tip, the self-removing
// effects, the revive notice and the level grid builder.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "engine/time/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/CharacterController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/level/ActiveTutorial.h"
#include "game/level/ButtonTutorials.h"
#include "game/level/CreateLevel.h"
#include "game/level/EfectStar.h"
#include "game/level/EffectHeart.h"
#include "game/level/LevelState.h"
#include "game/level/PetTutorial.h"
#include "game/level/ReviveNotiMgr.h"
#include "game/level/TextData.h"
#include "game/level/ThemesImage.h"
#include "game/level/changeImage.h"
#include "game/level/randomTip.h"

namespace game {
namespace {

// Tests for the small components of a level screen. Each test puts one component on an object in a
// fresh world, feeds it through its fields, GameConfig, events or scripted frames, and then reads
// the sprite, text or active flag it left behind. Prefs, EventDispatcher and LevelState are shared
// by the whole process, so the fixture resets them before and after every test. Some tests fill
// the fields between BeginBuild and EndBuild because the component acts on them as the build ends;
// the others run a frame first.
class SmallLevelUiTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the store already exists when Prefs is
    // pointed at it.
    SmallLevelUiTest() {
        engine::Prefs::Use(store.get());
        EventDispatcher::ClearAllListener();
        LevelState::Reset();
    }
    // This body runs before the members are destroyed, so Prefs stops using the store while the
    // store still exists. Clearing the listeners keeps callbacks of this test's components from
    // reaching the next test.
    ~SmallLevelUiTest() override {
        LevelState::Reset();
        EventDispatcher::ClearAllListener();
        engine::Prefs::Use(nullptr);
    }

    // Declared first and so destroyed last: the world and its components go before the store they
    // may save to. The runner holds the world and has to follow it.
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory();
    engine::World world;
    engine::HeadlessRunner run{world};
};

// The cases fit level / 25, rounded down and kept within 0 to 3. Level 74 gives 2, level 75 gives
// 3, level 150 would give 6 but stays at the last picture, and level -4 gives 0.
TEST_F(SmallLevelUiTest, ThemePictureFollowsTheLevelNumberInSteps) {
    struct Case {
        int level;
        int picture;
    } cases[] = {{1, 0},  {24, 0}, {25, 1},  {49, 1}, {50, 2}, {74, 2},
                 {75, 3}, {99, 3}, {150, 3}, {0, 0},  {-4, 0}};
    for (const Case& c : cases) {
        GameConfig::SetCurrentLevel(c.level);
        // The sprite is checked right after EndBuild with no frame run, so the target and the
        // picture list must be set inside this bracket.
        world.BeginBuild();
        auto& o = world.CreateObject("Theme");
        auto& image = o.AddComponent<engine::Image>();
        auto& theme = o.AddComponent<ThemesImage>();
        theme.targetImage = &image;
        theme.themesImages = {"T0", "T1", "T2", "T3"};
        world.EndBuild();
        EXPECT_EQ(image.sprite, "T" + std::to_string(c.picture)) << c.level;
        world.Destroy(o);
    }
    // Too few pictures: the image stays as it is, with a warning.
    engine::LogCapture log;
    // Level 80 asks for picture 80 / 25 = 3, while the list below has only index 0. The warning
    // names the index that was wanted.
    GameConfig::SetCurrentLevel(80);
    world.BeginBuild();
    auto& o = world.CreateObject("Theme");
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = "Before";
    o.AddComponent<ThemesImage>().themesImages = {"T0"};
    world.EndBuild();
    EXPECT_EQ(image.sprite, "Before");
    EXPECT_TRUE(log.AnyContaining("no picture 3"));
}

// Below a million a number is written in full, fractions included. From 1000000 it is divided by a
// million and shown with at most two decimals, trailing zeros dropped: 1234567 becomes 1.23M and
// 1999999 rounds up to 2M. Billions take at most three decimals and start just above 1000000000,
// which itself still reads 1000M. A negative value follows its size and keeps its sign.
TEST_F(SmallLevelUiTest, ShortNumbers) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {2500, "2500"},
        {999999, "999999"},
        {1000000, "1M"},
        {1500000, "1.5M"},
        {1234567, "1.23M"},
        {1999999, "2M"},
        {-1500000, "-1.5M"},
        {-999999, "-999999"},
        {1000000000, "1000M"},
        {1000000001, "1B"},
        {2345678901, "2.346B"},
        {-3500000000, "-3.5B"},
        {2.5, "2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextData::ShortNumber(c.value), c.text) << c.value;
}

// The data type picks both the source value and its format. The pet count 99 is shown as it is,
// while 100 becomes 99+, and 65 seconds of magnet time become 01:05.
TEST_F(SmallLevelUiTest, BalanceTextsDrawByTypeAndRedrawOnUpdateCoin) {
    GameConfig::SetGold(1500000.0f);
    GameConfig::SetHeart(3.0f);
    GameConfig::SetCurrentLevel(12);
    GameConfig::SetPetI(99);
    GameConfig::SetPetF(100);
    GameConfig::SetMagnetTime(65.0f);
    struct Case {
        TextData::DataType type;
        const char* text;
    } cases[] = {{TextData::DataType::Gold, "1.5M"},      {TextData::DataType::Heart, "3"},
                 {TextData::DataType::Level, "Level 12"}, {TextData::DataType::PetI, "99"},
                 {TextData::DataType::PetF, "99+"},       {TextData::DataType::Magnet, "01:05"}};
    // The objects stay in the world after their round, so these pointers remain usable below.
    // Index 0 is the gold text because gold is the first case.
    std::vector<engine::Text*> texts;
    for (const Case& c : cases) {
        world.BeginBuild();
        auto& o = world.CreateObject("Balance");
        auto& t = o.AddComponent<engine::Text>();
        auto& data = o.AddComponent<TextData>();
        data.textData = &t;
        data.dataType = c.type;
        world.EndBuild();
        EXPECT_EQ(t.text, c.text) << static_cast<int>(c.type);
        texts.push_back(&t);
    }
    // Setting the gold posts no event by itself, so the text keeps the old amount until UpdateCoin
    // is posted.
    GameConfig::SetGold(2500.0f);
    EXPECT_EQ(texts[0]->text, "1.5M") << "only UpdateCoin redraws";
    EventDispatcher::PostEvent(nullptr, EventID::UpdateCoin);
    EXPECT_EQ(texts[0]->text, "2500");

    // Disabled, it no longer listens.
    texts[0]->gameObject().SetActive(false);
    // The change to 7 is announced while the text is inactive, so the announcement is missed and
    // 2500 stays.
    GameConfig::SetGold(7.0f);
    EventDispatcher::PostEvent(nullptr, EventID::UpdateCoin);
    EXPECT_EQ(texts[0]->text, "2500");
    // Becoming active redraws at once, without an event. Without that, a text that was hidden
    // during a change would come back with an outdated amount.
    texts[0]->gameObject().SetActive(true);
    EXPECT_EQ(texts[0]->text, "7");
}

// A star belongs to a change of control, not to a call of UpdateImage. The test collects the place
// of every star built, so both a surplus star and a misplaced one show up in the list.
TEST_F(SmallLevelUiTest, TheSwapStarMarksEachChangeOfControlOnly) {
    bool fire = true;
    // The lambda reads the local by reference, so flipping fire is all it takes to hand control to
    // the other character.
    CharacterController::isFireControlled = [&] { return fire; };
    auto& pfire = world.CreateObject("Fire");
    // The two characters differ in tag and position, so a recorded star position tells which of
    // them the star was made for.
    pfire.SetTag("Player");
    pfire.transform().SetPosition({-3.0f, 1.0f});
    auto& pice = world.CreateObject("Ice");
    pice.SetTag("PlayerIce");
    pice.transform().SetPosition({4.0f, 1.0f});

    std::vector<glm::vec2> stars;
    world.BeginBuild();
    auto& button = world.CreateObject("SwapButton");
    auto& image = button.AddComponent<engine::Image>();
    // The two looks act as patterns: the button's own image takes over the sprite and colour of
    // the character in control, ice from ima1 and fire from ima2.
    auto& iceLook =
        world.CreateObject("IceLook", &button.transform()).AddComponent<engine::Image>();
    iceLook.color = engine::Color::Bytes(0, 0, 255);
    iceLook.sprite = "Ice";
    auto& fireLook =
        world.CreateObject("FireLook", &button.transform()).AddComponent<engine::Image>();
    fireLook.color = engine::Color::Bytes(255, 0, 0);
    fireLook.sprite = "Fire";
    auto& iconFire = world.CreateObject("IconFire", &button.transform());
    auto& iconWater = world.CreateObject("IconWater", &button.transform());
    auto& look = button.AddComponent<changeImage>();
    look.myImage = &image;
    look.ima1 = &iceLook;
    look.ima2 = &fireLook;
    look.iconFire = &iconFire;
    look.iconWater = &iconWater;
    look.iconFireAnimator = &iconFire.AddComponent<engine::Image>();
    look.iconWaterAnimator = &iconWater.AddComponent<engine::Image>();
    look.EffectStar.name = "Star";
    // The position is read while the star is being built, so the star must already stand at the
    // character by then. One moved there afterwards would be recorded at the wrong place.
    look.EffectStar.build = [&](engine::GameObject& o) {
        o.AddComponent<EfectStar>();
        stars.push_back(o.transform().position());
    };
    world.EndBuild();
    run.Step(1);  // Start: the fire character plays, the first star is at it
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars.back(), glm::vec2(-3.0f, 1.0f));
    EXPECT_EQ(image.sprite, "Fire");
    EXPECT_TRUE(iconFire.activeSelf());
    EXPECT_FALSE(iconWater.activeSelf());
    EXPECT_TRUE(look.iconFireAnimator->enabled());

    look.UpdateImage();  // the same character again: no star
    EXPECT_EQ(stars.size(), 1u);

    // Fire is in control at the start, so three flips go to ice, fire and ice again. With the
    // first star that makes four, and the button ends on the ice look.
    const glm::vec2 expected[] = {{4.0f, 1.0f}, {-3.0f, 1.0f}, {4.0f, 1.0f}};
    for (const glm::vec2& at : expected) {
        fire = !fire;
        look.UpdateImage();
        EXPECT_EQ(stars.back(), at);
    }
    EXPECT_EQ(stars.size(), 4u);
    EXPECT_EQ(image.sprite, "Ice");
    EXPECT_EQ(image.color, engine::Color::Bytes(0, 0, 255));
    EXPECT_TRUE(iconWater.activeSelf());
    EXPECT_FALSE(iconFire.activeSelf());
    // 0.3 s later both animators are off.
    EXPECT_TRUE(look.iconWaterAnimator->enabled());
    run.StepSeconds(0.35);
    EXPECT_FALSE(look.iconWaterAnimator->enabled());
    EXPECT_FALSE(look.iconFireAnimator->enabled());
}

// One pet is not enough, whichever frame it is checked in. The hint goes only when both flags are
// set, and the finished state is then saved as tutorialPet = 1.
TEST_F(SmallLevelUiTest, PetHintStaysUntilBothCharactersOwnAPet) {
    auto& hint = world.CreateObject("PetHint");
    auto& pet = world.CreateObject("PetTutorial").AddComponent<PetTutorial>();
    pet.step = &hint;
    run.Step(2);
    EXPECT_TRUE(hint.activeSelf());
    GameConfig::SetHasPetF(true);
    run.Step(2);
    EXPECT_TRUE(hint.activeSelf());
    GameConfig::SetHasPetI(true);
    run.Step(1);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_EQ(store->GetInt("tutorialPet"), 1);

    // Done before: hidden from the start.
    hint.SetActive(true);
    // A second component on the same hint finds the saved mark and hides the hint in its first
    // frame.
    auto& again = world.CreateObject("PetTutorial2").AddComponent<PetTutorial>();
    again.step = &hint;
    run.Step(1);
    EXPECT_FALSE(hint.activeSelf());
}

// The turn is measured as the z part of the rotation's quaternion, which is the sine of half the
// angle, not as degrees.
TEST_F(SmallLevelUiTest, TurnHintGoesOnceTheWatchedObjectTurnedFarEnough) {
    auto& lever = world.CreateObject("Lever");
    auto& hint = world.CreateObject("Hint");
    hint.AddComponent<ActiveTutorial>().tran = &lever;
    // Half-angle sines here are 0, 0.174, 0.199 and -0.342, and the hint survives all of them. The
    // limit therefore lies between 0.199 and the 0.208 below, and a turn the other way does not
    // count, however large.
    for (float degrees : {0.0f, 20.0f, 23.0f, -40.0f}) {
        lever.transform().SetLocalRotation(degrees);
        run.Step(1);
        EXPECT_TRUE(hint.activeSelf()) << degrees;
    }
    lever.transform().SetLocalRotation(24.0f);  // sin(12 deg) = 0.208
    run.Step(1);
    EXPECT_FALSE(hint.activeSelf());
    // For 90 degrees the z part is sin(45 deg) = 0.7071.
    EXPECT_NEAR(ActiveTutorial::QuaternionZ(90.0f), 0.7071f, 1e-4f);
}

// The hint goes on the press itself: it is checked before the pointer is released and without
// another frame.
TEST_F(SmallLevelUiTest, ButtonHintGoesWhenItsButtonIsTouched) {
    engine::UiSystem ui(world);
    auto& canvas = engine::UiFactory::CreateCanvas(world, "Canvas");
    // Anchored at half of the canvas both ways with no offset, the button covers the canvas
    // centre, which is where the pointer goes down at 960, 540.
    auto& button = engine::UiFactory::CreateImage(canvas.transform(), "Button", {0.5f, 0.5f},
                                                  {0, 0}, {200, 100}, engine::Color::White());
    auto& hint = world.CreateObject("Hint");
    button.gameObject().AddComponent<ButtonTutorials>().tutObject = &hint;
    run.Step(1);
    EXPECT_TRUE(hint.activeSelf());
    ui.PointerDown({960, 540});
    EXPECT_FALSE(hint.activeSelf());
    ui.PointerUp({960, 540});
}

// The tip is drawn at random, so the test accepts any member of the list, each with its "Tip : "
// prefix.
TEST_F(SmallLevelUiTest, LoadingTipShowsOneOfItsTips) {
    auto& o = world.CreateObject("Tip");
    auto& text = o.AddComponent<engine::Text>();
    auto& tip = o.AddComponent<randomTip>();
    tip.textTip = &text;
    tip.tip = {"Swap often", "Boxes float", "Keys open doors"};
    // The shared handle is set as soon as the component is added, before any frame has run.
    EXPECT_EQ(randomTip::Instance.get(), &tip);
    run.Step(1);
    const std::set<std::string> possible = {"Tip : Swap often", "Tip : Boxes float",
                                            "Tip : Keys open doors"};
    EXPECT_TRUE(possible.count(text.text)) << text.text;
    world.Destroy(o);
    run.Step(1);
    EXPECT_EQ(randomTip::Instance.get(), nullptr) << "the handle lets go of the destroyed tip";
}

// Three ways to end are covered: the heart counts its pEnd calls, one star ends on PDie, and the
// other runs out its lifetime.
TEST_F(SmallLevelUiTest, EffectsRemoveThemselves) {
    auto& heart = world.CreateObject("Heart");
    heart.AddComponent<EffectHeart>();
    auto& star = world.CreateObject("Star");
    star.AddComponent<EfectStar>();
    auto& timed = world.CreateObject("TimedStar");
    timed.AddComponent<EfectStar>().lifetime = 1.0f;
    // Plain references would dangle once the effects are gone. A Ref turns false instead, so it
    // can be asked after the removal.
    engine::Ref<engine::GameObject> h(&heart), s(&star), t(&timed);
    run.Step(1);
    // Two of the three cycles are used up here, and the frame that follows shows that the heart is
    // still there.
    heart.GetComponent<EffectHeart>()->CallMethod("pEnd");
    heart.GetComponent<EffectHeart>()->CallMethod("pEnd");
    run.Step(1);
    EXPECT_TRUE(h);
    heart.GetComponent<EffectHeart>()->CallMethod("pEnd");
    star.GetComponent<EfectStar>()->CallMethod("PDie");
    run.Step(1);
    EXPECT_FALSE(h) << "the third cycle ends the heart";
    EXPECT_FALSE(s);
    EXPECT_TRUE(t);
    // The timed star lived through the few frames so far. Another 1.1 s takes it past its lifetime
    // of 1 s.
    run.StepSeconds(1.1);
    EXPECT_FALSE(t);
}

// True shows the red pet and false the blue one. Each call sets both objects, so a second notice
// does not leave the pet of the first on screen.
TEST_F(SmallLevelUiTest, ReviveNoticeShowsThePetOfTheCharacter) {
    auto& mgr = world.CreateObject("ReviveNoti").AddComponent<ReviveNotiMgr>();
    auto& panel = world.CreateObject("Panel");
    auto& red = world.CreateObject("Red");
    auto& blue = world.CreateObject("Blue");
    panel.SetActive(false);
    mgr.revivePanel = &panel;
    mgr.petRed = &red;
    mgr.petBlue = &blue;
    mgr.ShowReviveNoti(true);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(red.activeSelf());
    EXPECT_FALSE(blue.activeSelf());
    mgr.ShowReviveNoti(false);
    EXPECT_FALSE(red.activeSelf());
    EXPECT_TRUE(blue.activeSelf());
}

// A level button as the level-select screens have it: Init(n) receives its level.
class FakeLevelButton : public engine::Component, public CreateLevel::LevelButton {
public:
    // Zero is outside the levels made below, so a button whose Init was not called is noticed.
    int level = 0;
    void Init(int n) override { level = n; }
};

// Both ends of the range count: 3 to 6 gives four buttons, lv3 to lv6, returned in level order.
TEST_F(SmallLevelUiTest, LevelGridMakesOneNamedInitialisedButtonPerLevel) {
    auto& grid = world.CreateObject("Grid");
    grid.transform().SetLocalScale({2.0f, 2.0f});
    auto& create = grid.AddComponent<CreateLevel>();
    create.levelTemplate.name = "LevelButton";
    create.levelTemplate.build = [](engine::GameObject& o) {
        // The template's own scale is set to 0.5 and the grid's to 2, so that the expected local
        // scale of 1 can be neither of them left in place.
        o.transform().SetLocalScale({0.5f, 0.5f});
        o.AddComponent<FakeLevelButton>();
    };
    create.start = 3;
    create.end = 6;
    const auto made = create.Create();
    // This has to be an ASSERT, because the loop below indexes four entries.
    ASSERT_EQ(made.size(), 4u);
    for (int i = 0; i < 4; i++) {
        engine::GameObject& b = *made[static_cast<std::size_t>(i)];
        EXPECT_EQ(b.name(), "lv" + std::to_string(3 + i));
        EXPECT_EQ(b.transform().parent(), &grid.transform());
        EXPECT_EQ(b.transform().localScale(), glm::vec2(1.0f, 1.0f));
        EXPECT_EQ(b.GetComponent<FakeLevelButton>()->level, 3 + i);
    }
    // A template without a level button: made and named, with a warning; no template: none.
    engine::LogCapture log;
    create.levelTemplate.build = [](engine::GameObject&) {};
    // Equal ends still make one button.
    create.start = create.end = 9;
    ASSERT_EQ(create.Create().size(), 1u);
    EXPECT_TRUE(log.AnyContaining("lv9 has no level button"));
    // The range still holds level 9, so it is the empty template alone that leaves the result
    // empty.
    create.levelTemplate = {};
    EXPECT_TRUE(create.Create().empty());
}

}  // namespace
}  // namespace game
