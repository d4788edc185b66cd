/*
 * Turns a skin number and a weapon number into skin names, composes these into one skin and puts
 * it on a skeleton. The instance methods differ only in where the numbers come from, and each ends
 * in Dress. Dress looks for the body skin before it changes the skeleton, so a refused call leaves
 * the old look whole.
 */
#include "game/skins/MixSkinManager.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameConfig.h"

namespace game {

// The comparison is exact: "boy" with 5 gives "Char/B5", while "Boy" or an empty name gives
// "Char/G5".
std::string MixSkinManager::BodySkinName(int skinIndex, std::string_view nameChar) {
    return fmt::format("{}{}", nameChar == "boy" ? "Char/B" : "Char/G", skinIndex);
}

std::string MixSkinManager::WeaponSkinName(int weaponIndex) {
    return fmt::format("Weapon/S{}", weaponIndex);
}

std::vector<std::string> MixSkinManager::LookSkinNames(int skinIndex, int weaponIndex,
                                                       std::string_view nameChar) {
    // The body name must stay first, because Dress checks and reports names.front() as the body
    // skin.
    std::vector<std::string> names{BodySkinName(skinIndex, nameChar)};
    if (GameConfig::UnlockUseSwordSkill()) names.push_back(WeaponSkinName(weaponIndex));
    return names;
}

bool MixSkinManager::Dress(engine::SkeletonAnimation& ske, int indexSkin, int indexSkill,
                           std::string_view nameChar) {
    engine::Skeleton* skeleton = ske.skeleton();
    if (!skeleton) {
        engine::Log::Warningf("MixSkinManager: '{}' has no skeleton to dress",
                              ske.gameObject().name());
        return false;
    }
    std::vector<std::string> names = LookSkinNames(indexSkin, indexSkill, nameChar);
    if (!skeleton->data().FindSkin(names.front())) {
        engine::Log::Warningf("MixSkinManager: skeleton of '{}' has no skin '{}'; look kept",
                              ske.gameObject().name(), names.front());
        return false;
    }
    // ComposeSkin warns about and leaves out a missing weapon skin; the body still shows.
    ske.SetSkin(skeleton->ComposeSkin(names.front(), names));
    // The skin has to be in place before this reset, so that the slots take their setup
    // attachments from the new skin and keep none of the old one.
    skeleton->SetSlotsToSetupPose();
    ske.Advance(0.0f);
    return true;
}

void MixSkinManager::SetSkinSkeleton(engine::SkeletonAnimation& ske, std::string_view nameChar) {
    Dress(ske, GameConfig::SelectedSkin(), GameConfig::SelectedSkill(), nameChar);
}

void MixSkinManager::SetSkinSkeleton_2(engine::SkeletonAnimation& ske, int indexSkin,
                                       int indexSkill, std::string_view nameChar) {
    Dress(ske, indexSkin, indexSkill, nameChar);
}

void MixSkinManager::SetSkinSkeletonGraphic_2(engine::SkeletonAnimation& ske, int indexSkin,
                                              int indexSkill, std::string_view nameChar) {
    Dress(ske, indexSkin, indexSkill, nameChar);
}

}  // namespace game
