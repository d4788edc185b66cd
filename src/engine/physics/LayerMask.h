#pragma once
// Layer masks: bit n stands for layer n (GameObject::layer(), 0-31). Queries take a mask; the
// layer collision matrix (Physics2D::IgnoreLayerCollision) decides which layers touch.
//
// Layers may carry names (process-wide, set once at start-up by the game). Layers 0, 1, 2, 4 and
// 5 are named "Default", "TransparentFX", "Ignore Raycast", "Water" and "UI" from the start;
// "Ignore Raycast" is left out of the queries' default mask.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr std::uint32_t kNothing = 0u;
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr int kLayerCount = 32;

    // The mask of these layer numbers. A number outside 0-31 is reported and left out.
    static std::uint32_t GetMask(std::initializer_list<int> layers);
    // The mask of these layer names. An unknown name is reported and left out.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr bool Contains(std::uint32_t mask, int layer) {
        return layer >= 0 && layer < kLayerCount && ((mask >> layer) & 1u) != 0;
    }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or a number outside 0-31.
    static std::string LayerToName(int layer);
    // Names a layer (an empty name clears it). False, with an error line, for a number outside
    // 0-31 or a name another layer already has.
    static bool SetLayerName(int layer, std::string name);
};

}  // namespace engine
