// Text always fits its box: every scene of the game's scene table (the levels among them by
// their first two, the tutorial level and the first with the view hint; the others share their
// HUD) is built headless in each language of the language table, and every text of every page
// and popup it holds, shown or not, is measured with the game's font in the layout it draws
// with (a kit label wrapped and shrunk to fit, any other text as it is) against its rect. The
// home after a won level and a level's result card are measured as well.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Translator.h"
#include "engine/render/NullBackend.h"
#include "engine/render/SdlBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/home/MainMenuManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelScene.h"
#include "game/level/WinCard.h"
#include "game/localisation/CustomLocalization.h"
#include "support/SceneRun.h"

namespace {

using testing_support::SceneRun;

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (engine::Transform* p = o.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

// Every text under a canvas of the world that does not fit its rect, one line each.
std::vector<std::string> Overflows(const engine::World& world, engine::RenderBackend& backend) {
    std::vector<std::string> out;
    for (const auto& object : world.objects()) {
        const engine::Text* t = object->GetComponent<engine::Text>();
        if (!t || t->text.empty()) continue;
        const auto placed = engine::RectTransform::PlacementOf(*object);
        if (!placed.canvas) continue;
        const engine::FittedText f = t->Layout(backend, {placed.rect.w, placed.rect.h}, 1.0f);
        const float room = placed.rect.w - (t->fit ? 2.0f * t->padding : 0.0f);
        if (f.fits && f.measured.x <= room + 0.5f) continue;
        out.push_back(PathOf(*object) + " \"" + t->text +
                      "\": " + std::to_string(static_cast<int>(f.measured.x)) + " x " +
                      std::to_string(static_cast<int>(f.measured.y)) + " at size " +
                      std::to_string(static_cast<int>(f.size)) + " in " +
                      std::to_string(static_cast<int>(room)) + " x " +
                      std::to_string(static_cast<int>(placed.rect.h)));
    }
    return out;
}

class LabelFit : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Content::SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
        std::string error;
        sdl_ = engine::SdlBackend::CreateOffscreen(64, 64, &error);
        if (sdl_ && sdl_->fontError().empty())
            backend_ = sdl_.get();
        else
            backend_ = &null_;  // no font: the estimate the game lays out with then
    }
    void TearDown() override {
        if (savedLocale_) {
            if (savedLocale_->empty())
                unsetenv("LC_ALL");
            else
                setenv("LC_ALL", savedLocale_->c_str(), 1);
        }
        engine::Translator::Use({});
        game::CustomLocalization::ResetForTests();
        game::MainMenuManager::isWin = false;
        game::MainMenuManager::collectedWinGold = 0;
    }

    // The player's language: the device's (the start-up takes it from the locale) and the one
    // chosen.
    void Speak(const std::string& language) {
        const char* locale = language == "Portuguese"   ? "pt_BR.UTF-8"
                             : language == "VietNamese" ? "vi_VN.UTF-8"
                                                        : "en_US.UTF-8";
        if (!savedLocale_) {
            const char* old = std::getenv("LC_ALL");
            savedLocale_ = old ? old : "";
        }
        setenv("LC_ALL", locale, 1);
        game::CustomLocalization::SetLanguage(language);
    }

    void Check(const engine::World& world, const std::string& where) {
        for (const std::string& line : Overflows(world, *backend_))
            ADD_FAILURE() << where << ": " << line;
    }

    std::optional<std::string> savedLocale_;
    std::unique_ptr<engine::SdlBackend> sdl_;
    engine::NullBackend null_;
    engine::RenderBackend* backend_ = nullptr;
};

TEST_F(LabelFit, EveryTextOfEveryScreenFitsItsBoxInEveryLanguage) {
    engine::LogCapture quiet;
    engine::SceneTable table;
    app::RegisterGameScenes(table);
    const std::vector<std::string> languages = game::CustomLocalization::knownLanguages();
    ASSERT_EQ(languages.size(), 3u);
    for (const std::string& language : languages) {
        for (const engine::SceneInfo& scene : table.scenes()) {
            const int level = scene.buildIndex - 1;
            if (level >= 1 && (level > 2 || !game::FindLevelMap(level))) continue;
            SceneRun run(scene, [&] { Speak(language); });
            ASSERT_EQ(game::CustomLocalization::language(), language);
            Check(run.world, language + ", " + scene.name);
            if (level >= 1) {
                // The result card, with its way on written.
                auto* card = run.world.FindObjectOfType<game::WinCard>();
                ASSERT_TRUE(card) << scene.name;
                card->Begin();
                run.Seconds(3.0);
                Check(run.world, language + ", " + scene.name + " won");
            }
        }
        // The home after a won level: the completed banner and the double reward.
        engine::SceneInfo home;
        home.buildIndex = game::kHomeScene;
        SceneRun run(home, [&] {
            Speak(language);
            game::GameConfig::SetLevelUnlocked(6);
            game::GameConfig::SetCurrentLevel(6);
            game::MainMenuManager::isWin = true;
            game::MainMenuManager::collectedWinGold = 1200;
        });
        Check(run.world, language + ", the home after a win");
    }
}

}  // namespace
