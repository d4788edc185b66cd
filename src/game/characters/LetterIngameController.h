#pragma once
// A letter pickup of the word being gathered across levels. The level run puts the next
// missing letter in it (SetLetter); it shows the letter's green picture from the effect pool's
// alphabet (and the letter itself on its tile). Touched by either character it plays
// "LetterColect", lets the HUD fly the picture into the slot of the letter's position, hands
// the letter to the level run (CollectLetterInGame) and hides, once.
//
// A pickup that was given no letter is not part of the word: a touch does nothing then.
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/LetterInGameInfo.h"

namespace game {

class LetterIngameController : public engine::Component {
public:
    LetterInGameInfo letterIngameInfo;
    engine::Ref<engine::SpriteRenderer> displayLetterSpriteRender;  // optional
    engine::Ref<engine::TextRenderer> displayLetterText;            // optional

    void SetLetter(const LetterInGameInfo& info);
    bool hasLetter() const { return hasLetter_; }
    bool collected() const { return collected_; }
    // The green picture of the letter ("" when the alphabet has none).
    const std::string& letterSprite() const { return letterSprite_; }

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool hasLetter_ = false;
    bool collected_ = false;
    std::string letterSprite_;
};

}  // namespace game
