/*
 * Turns the shared character behaviour into the ice character by passing one Twin record to its
 * base.
 */
#include "game/characters/IceController.h"

namespace game {

// Designated initializers must follow the order in which Twin declares its fields, so reordering
// them there means reordering both characters' records.
IceController::IceController()
    : CharacterSingleton(Twin{.isFire = false,
                              .jumpSound = "JumpIce",
                              .runWhenAnySpeed = false,
                              .ownLiquidTag = "watter",
                              .deadlyLiquidTag = "Fire",
                              .keyTag = "KeyIce",
                              .checkpointTag = "CheckPointWater",
                              .noCarryTag = "watter",
                              .groundedByContact = false,
                              .deathEffect = EffectKind::DeadIceVFX,
                              .reviveEffect = EffectKind::StarReviveIceVFX,
                              .winCheer = "YeahFemale",
                              .winCheerDelay = 0.0f}) {}

}  // namespace game
