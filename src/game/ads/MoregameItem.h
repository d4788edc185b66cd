#pragma once
// One promoted game on a more-games screen: its icon, and a press that opens its store page.
//
// Once the list of games is loaded (MoregameManager::IsMoregameLoaded) the item asks the
// manager for its game, once (askWhenLoaded; a screen may call MoregameManager::GetGame itself
// instead). A featured item gets the featured game. While the icon downloads the item is marked
// loading (isLoading, and loadingMark shown); applying a picture clears the mark, puts the
// picture in the icon view, enables it and, with useNaturalSize, sizes the icon to the picture.
//
// Given a game, the item writes its name and its description (translated) into nameText and
// descriptionText and shows `content` (the part of the item that needs a game: a screen keeps
// it hidden until then, so an empty list shows no empty card).
//
// Pressing it (its Button, or OnPress) opens the game's store page and sends "MorgameAPI" with
// "Click" = the game's name.
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/MoregameInfor.h"

namespace game {

class MoregameItem : public engine::Component {
public:
    bool useNaturalSize = false;
    bool isFeatured = false;
    bool askWhenLoaded = true;
    engine::Ref<engine::Image> iconView;
    // Pressed to open the store page; when empty, a Button on this object.
    engine::Ref<engine::Button> button;
    // Shown while the icon downloads (optional).
    engine::Ref<engine::GameObject> loadingMark;
    // Optional: the game's name and description, and what shows once a game is given.
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::GameObject> content;

    // The game given by the manager, when one was.
    std::optional<MoregameInfor> game;
    bool isLoading = false;

    void SetGame(const MoregameInfor& given);
    void SetLoading(bool loading);
    // Shows a picture (a sprite name) of width x height pixels.
    void ApplyPicture(const std::string& sprite, int width, int height);
    void OnPress();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine AskWhenLoaded();
    engine::Button* Pressable() const;

    int pressListener_ = 0;
    bool asked_ = false;
};

}  // namespace game
