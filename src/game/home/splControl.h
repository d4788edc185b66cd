#pragma once
// The start-up scene's splash (build index 0): shows the logo, brings the profile up to date
// and sends the player on.
//
// Awake: the music "BG". Start: UnlockUseSwordSkill = false (no weapons outside the arena);
// an old profile (LevelUnlocked 0, LastestLevel > 1) takes LevelUnlocked = LastestLevel;
// CurrentLevel = LevelUnlocked + 1; analytics "StartSPL", and on the first start of the install
// (profile key "LoadedGame" 0) "StartSPL_Only" with LoadedGame = 1. Then logoSeconds (3) of real
// time, then the screen transition; once the screen is covered: LoadedGame 1 -> 2 with
// "EndSPL_Only"; "EndSPL"; the target is the level CurrentLevel (build index CurrentLevel + 1)
// up to level 100, else home (index 1) with MainMenuManager::isHome set; when the remote
// LevelShowInter equals CurrentLevel - 1 an interstitial shows first and the target loads when
// it closes, otherwise at once. The splash loads its target itself, not through SceneMgr.
//
// The start-up player filter (APlayerFilter) is not placed beside it: the filter loads home by
// itself as soon as it has decided, which would cut the splash short and take a new player home
// instead of into level 1.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "game/core/SceneIndex.h"

namespace game {

class splControl : public engine::Component {
public:
    int indexScene = 1;  // the scene chosen
    engine::Ref<engine::GameObject> logo;
    float logoSeconds = 3.0f;

    static constexpr int kLastLevel = 100;

    using Answer = std::function<void(bool)>;
    // The interstitial before the target (unbound: API::ShowFull of the service facade; with no
    // facade the target loads at once). onClosed is called once.
    static inline std::function<void(Answer onClosed)> showInterstitial;

    // True once the target load was asked for.
    bool loadRequested() const { return loadRequested_; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Run();
    void OnCovered();
    void LoadTarget();

    bool loadRequested_ = false;
};

}  // namespace game
