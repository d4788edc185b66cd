#pragma once
// The ad offer panel as a screen of the level (game::AdsMessagePanel), built from the UI kit:
//
//   game::AdsMessagePanel& offer = game::BuildAdsMessagePanel(hudRoot);
//
// puts under `parent` (the level HUD's canvas) an object "AdsMessagePanel" whose content
// ("AdsMessageContent", hidden until an offer opens) is a popup card with the three offer
// pictures - the heart with its amount ("AdsMessageHeart"), the magnet with its seconds
// ("AdsMessageMagnet"), the fire and ice pair for a skin to try ("AdsMessagePlayers") - the ad
// button ("AdsMessageAdButton", with the "Ad" mark) and a close cross ("AdsMessageCloseButton",
// AdsMessagePanel::Close: the offer is declined).
namespace engine {
class Transform;
}

namespace game {

class AdsMessagePanel;

AdsMessagePanel& BuildAdsMessagePanel(engine::Transform& parent);

}  // namespace game
