#pragma once
// The featured game's full-screen popup, made by the cross-promotion manager from its template
// once per load of the list. When shown, the close button is hidden and comes back 3 seconds
// later (real time, so it also comes back while a level is frozen); closing destroys the popup;
// the download button opens the featured game's store page.
//
// DefaultTemplate() is a plain ready-made popup (a picture over the screen, a download button,
// a close button) for screens without a template of their own.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/MoregameInfor.h"

namespace game {

class MoregameFullPopup : public engine::Component {
public:
    static constexpr double kCloseDelaySeconds = 3.0;

    engine::Ref<engine::Image> pictureView;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> downloadButton;

    MoregameInfor game;

    // Gives the popup its game and picture (a sprite name).
    void SetUp(const MoregameInfor& featured, const std::string& sprite);
    void Close();
    void Download();

    static engine::Prefab DefaultTemplate();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine ShowCloseLater();
};

}  // namespace game
