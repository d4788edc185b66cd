/*
 * Keeps one slot of the word bar in step with the level run. SetData stores the letter, dresses
 * both faces and hides the front; CheckCollected then looks for the stored position in the run's
 * list, so SetData has to come first. The front object's active flag is the slot's whole record of
 * being collected.
 */
#include "game/level/LetterSlotController.h"

#include <algorithm>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/PoolingManager.h"

namespace game {

namespace {

// Puts the sprite on the image when the library defines it; otherwise the image keeps its
// flat look (no error line for every slot of a level without alphabet pictures).
void SetSpriteIfDefined(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    if (!sprite.empty() && engine::SpriteLibrary::Find(sprite)) image->sprite = sprite;
}

}  // namespace

void LetterSlotController::SetData(const LetterInGameInfo& info) {
    info_ = info;
    const std::string letter(1, info.letter);
    if (engine::Text* t = backLetter.get()) t->text = letter;
    if (engine::Text* t = frontLetter.get()) t->text = letter;
    if (PoolingManager* pool = PoolingManager::LiveInstance())
        if (const AlphabetSprite* pictures = pool->FindLetter(info.letter)) {
            SetSpriteIfDefined(backImage.get(), pictures->letterSpriteGray);
            SetSpriteIfDefined(frontImage.get(), pictures->letterSpriteGreen);
        }
    // A slot that is filled again starts uncollected, so CheckCollected has to follow for a letter
    // already found.
    SetCollected(false);
}

void LetterSlotController::CheckCollected() {
    GameManager* run = GameManager::LiveInstance();
    if (!run) return;
    const auto& got = run->letterCurrentCollected;
    // Matching by position keeps equal letters apart: finding the O at position 1 leaves an O at
    // position 2 hidden.
    const bool has = std::any_of(got.begin(), got.end(), [&](const LetterInGameInfo& l) {
        return l.position == info_.position;
    });
    if (has) SetCollected(true);
}

void LetterSlotController::SetCollected(bool collected) {
    if (engine::GameObject* f = front.get()) f->SetActive(collected);
}

bool LetterSlotController::collected() const {
    const engine::GameObject* f = front.get();
    return f && f->activeSelf();
}

void LetterSlotController::PlayCompleteAim() {
    engine::Transform& t = transform();
    // Ends a pop still running; the scale reset below then starts the new one from 1, not from a
    // half-grown size.
    engine::Tweens::Kill(t);
    t.SetLocalScale({1.0f, 1.0f});
    engine::Tweens::Scale(t, kPopScale, kPopSeconds)
        .SetDelay(delay_)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::OutQuad);
    pops_++;
}

}  // namespace game
