/*
 * Holds one letter of the gathered word and hands it over at a character's touch. SetLetter has to
 * come first: it stores the letter, looks up its picture and fills the optional displays, and the
 * trigger call later passes that same record and picture to the HUD and the level run.
 */
#include "game/characters/LetterIngameController.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/level/AlphabetSprite.h"
#include "game/level/GameManager.h"
#include "game/level/GamePlayCanvasController.h"
#include "game/level/PoolingManager.h"
#include "game/rewards/PickupRewards.h"

namespace game {

void LetterIngameController::SetLetter(const LetterInGameInfo& info) {
    letterIngameInfo = info;
    // A zero letter means none was given, which makes the pickup ignore touches.
    hasLetter_ = info.letter != 0;
    // Cleared first, so a failed lookup cannot leave the previous letter's picture behind.
    letterSprite_.clear();
    if (const PoolingManager* pool = PoolingManager::LiveInstance())
        if (const AlphabetSprite* a = pool->FindLetter(info.letter))
            letterSprite_ = a->letterSpriteGreen;
    if (letterSprite_.empty() && hasLetter_)
        engine::Log::Warningf("Letter '{}': the alphabet has no picture of '{}'; its tile shows it",
                              gameObject().name(), info.letter);
    if (displayLetterSpriteRender && !letterSprite_.empty()) {
        displayLetterSpriteRender->SetSprite(letterSprite_);
        displayLetterSpriteRender->SetEnabled(true);
    }
    // toupper is undefined for negative values, hence the cast through unsigned char.
    if (displayLetterText)
        displayLetterText->SetText(std::string(
            1, static_cast<char>(std::toupper(static_cast<unsigned char>(info.letter)))));
}

void LetterIngameController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (collected_ || !hasLetter_ || !PickupRewards::IsCharacter(other.gameObject())) return;
    // Set before the calls below, so a second character's touch cannot hand the letter over again.
    collected_ = true;
    PickupRewards::Shot("LetterColect");
    if (auto* hud = GamePlayCanvasController::LiveInstance())
        hud->SetPosLetterInGame(letterIngameInfo.position, transform().position(), letterSprite_);
    // Without a live run the letter goes to no one, yet the pickup still hides.
    if (GameManager* run = GameManager::LiveInstance())
        run->CollectLetterInGame(letterIngameInfo);
    else
        engine::Log::Warningf("Letter '{}': no level run to take the letter '{}'",
                              gameObject().name(), letterIngameInfo.letter);
    gameObject().SetActive(false);
}

}  // namespace game
