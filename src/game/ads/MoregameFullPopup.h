#pragma once
// The featured game's full-screen popup, made by the cross-promotion manager from its template
// once per load of the list. When shown, the close button is hidden and comes back 3 seconds
// later (real time, so it also comes back while a level is frozen); closing destroys the popup;
// the download button opens the featured game's store page.
//
// SetUp also writes the game's name and its description (translated) into nameText and
// descriptionText when the template has them.
//
// DefaultTemplate() is the game's own popup, built from the UI kit (ads/MoregameScreens.h): a
// card with the picture, the name and description, a download button and a close cross.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/MoregameInfor.h"

namespace game {

class MoregameFullPopup : public engine::Component {
public:
    static constexpr double kCloseDelaySeconds = 3.0;

    engine::Ref<engine::Image> pictureView;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> downloadButton;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;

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
