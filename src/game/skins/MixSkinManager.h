#pragma once
// Builds the look of every character picture: a composed skin of the skeleton data holding the
// body skin ("Char/B<n>" for the fire boy, "Char/G<n>" for the ice girl) and, while the
// profile flag UnlockUseSwordSkill is set (inside the arena), the weapon skin "Weapon/S<n>".
// The character is the boy when nameChar is "boy"; any other name gives the girl.
//
//   MixSkinManager::Instance().SetSkinSkeleton(anim, "boy");            // profile's numbers
//   MixSkinManager::Instance().SetSkinSkeleton_2(anim, 5, 2, "girl");   // explicit numbers
//
// Each call gives the composed skin to the skeleton, resets its slots to the setup pose and
// updates it once with zero elapsed time, so the new look shows in the same frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "game/core/Singleton.h"

namespace game {

class MixSkinManager : public Singleton<MixSkinManager> {
public:
    static constexpr int kSkinCount = 27;    // skin numbers 0..26
    static constexpr int kWeaponCount = 11;  // weapon numbers 0..10

    // "Char/B<n>" or "Char/G<n>".
    static std::string BodySkinName(int skinIndex, std::string_view nameChar);
    static std::string WeaponSkinName(int weaponIndex);
    // The skin names composed, in order (the weapon only while UnlockUseSwordSkill is set).
    static std::vector<std::string> LookSkinNames(int skinIndex, int weaponIndex,
                                                  std::string_view nameChar);

    // World skeleton, with the profile's SelectedSkin and SelectedSkill.
    void SetSkinSkeleton(engine::SkeletonAnimation& ske, std::string_view nameChar);
    // World skeleton, explicit numbers.
    void SetSkinSkeleton_2(engine::SkeletonAnimation& ske, int indexSkin, int indexSkill,
                           std::string_view nameChar);
    // Interface skeleton, explicit numbers (the previews draw the same skeleton component).
    void SetSkinSkeletonGraphic_2(engine::SkeletonAnimation& ske, int indexSkin, int indexSkill,
                                  std::string_view nameChar);

    // Composes and dresses (the three calls above end here). False, with a warning naming the
    // skeleton, when the skeleton has no data or the body skin is missing (the look is then
    // left as it was).
    static bool Dress(engine::SkeletonAnimation& ske, int indexSkin, int indexSkill,
                      std::string_view nameChar);
};

}  // namespace game
