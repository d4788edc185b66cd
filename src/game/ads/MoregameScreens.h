#pragma once
// The cross-promotion on the game's screens, built from the UI kit (game/ui/Widgets.h).
#include "engine/scene/Prefab.h"

namespace engine {
class Transform;
}

namespace game {

class MoregameItem;

// The featured game's popup (MoregameFullPopup::DefaultTemplate): its own canvas over every
// scene, a shade, the card "MoregameFullCard" with the game's name ("MoregameFullName"), its
// picture ("MoregameFullPicture", 16:9), its description ("MoregameFullText"), the download
// button ("MoregameDownloadButton") and the close cross ("MoregameFullClose").
engine::Prefab MoregameFullPopupTemplate();

// The more-games item of the home screen, at the left above the bottom: the item "MoregameItem"
// and, once the manager gives it a game (an empty list shows nothing), its kit button
// "MoregameButton" with a "More games" tag, the icon ("MoregameIcon", shown when it has
// loaded), the name ("MoregameName") and the description ("MoregameText"). Pressing it opens
// the game's store page.
MoregameItem& PlaceMoregameItem(engine::Transform& parent);

}  // namespace game
