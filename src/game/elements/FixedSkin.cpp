/*
 * Replaces the skin on the object's skeleton at Start by handing skin and nameChar to the shared
 * MixSkinManager.
 */
#include "game/elements/FixedSkin.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "game/skins/MixSkinManager.h"

namespace game {

void FixedSkin::Start() {
    if (auto* anim = gameObject().GetComponent<engine::SkeletonAnimation>())
        MixSkinManager::Instance().SetSkinSkeleton_2(*anim, skin, 0, nameChar);
}

}  // namespace game
