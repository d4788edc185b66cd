#pragma once
// Scene routing: every scene change of the game goes through here.
//
// LoadScene(sceneIndex, page) and LoadSceneWithName(name):
//   1. isLoading = true;
//   2. TransitionFX::Instance().StartFade(action): once the screen is covered, the action
//      empties the event bus (EventDispatcher::ClearAllListener), hides the banner ad (through
//      the hook set with SetBannerHider), requests the scene load from the engine (it happens
//      at the end of that frame, replacing the current scene) and sets isLoading = false.
// The transition uncovers the screen once the new scene is up.
//
// A scene that is not in the world's scene table is refused before anything starts: an error
// line names it, the screen stays uncovered, the bus keeps its handlers and isLoading stays as
// it was.
//
// SceneMgr does not prevent a second load while one is in flight (the later request replaces
// the earlier one); buttons that must not start a second load check isLoading first.
#include <functional>
#include <string>

namespace game {

class SceneMgr {
public:
    // page names the home page the caller wants to see ("HomePage" or ""); it does not change
    // what is loaded (the home screen picks its page from its own flags).
    static void LoadScene(int sceneIndex, std::string page);
    static void LoadSceneWithName(std::string name);

    // True from a load request until the engine has been asked to load the scene.
    static inline bool isLoading = false;

    // The ads facade sets the call that hides the banner ad; with none set, nothing is hidden.
    // An empty function removes the hook.
    static void SetBannerHider(std::function<void()> hider);

private:
    static void Route(int sceneIndex, const std::string& name);
};

}  // namespace game
