/*
 * Turns the shared character behaviour into the fire character by passing one Twin record to its
 * base.
 */
#include "game/characters/FireController.h"

namespace game {

// The liquid tags mirror the ice character's record: what is its own here is deadly there, so a
// renamed tag has to change in both.
FireController::FireController()
    : CharacterSingleton(Twin{.isFire = true,
                              .jumpSound = "JumpFire",
                              .runWhenAnySpeed = true,
                              .ownLiquidTag = "Fire",
                              .deadlyLiquidTag = "watter",
                              .keyTag = "KeyFire",
                              .checkpointTag = "CheckPointFire",
                              .noCarryTag = "Fire",
                              .groundedByContact = true,
                              .deathEffect = EffectKind::DeadFireVFX,
                              .reviveEffect = EffectKind::StarReviveFireVFX,
                              .winCheer = "YeahMale",
                              .winCheerDelay = 0.3f}) {}

}  // namespace game
