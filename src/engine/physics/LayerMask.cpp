/*
 * Keeps one table of 32 layer names for the whole process and turns names and numbers into bit
 * masks. Lookups by name scan the table from layer 0 up, and SetLayerName keeps names unique so
 * that such a scan has one answer.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Built on first use, so it is ready even for callers that run during static initialisation.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

std::uint32_t LayerMask::GetMask(std::initializer_list<int> layers) {
    std::uint32_t mask = 0;
    for (int layer : layers) {
        if (layer < 0 || layer >= kLayerCount) {
            Log::Errorf("LayerMask.GetMask: layer {} is outside 0-31 and was left out", layer);
            continue;
        }
        // Layers 0 and 5 give 1 | 32 = 33; a repeated layer changes nothing.
        mask |= 1u << layer;
    }
    return mask;
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Errorf("LayerMask.GetMask: no layer is named '{}'; it was left out", name);
            continue;
        }
        mask |= 1u << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold "", so without this an empty name would match one of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; i++)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Errorf("LayerMask.SetLayerName: layer {} is outside 0-31", layer);
        return false;
    }
    int existing = NameToLayer(name);
    // A layer may be given its own name again, and since "" is looked up as -1, several layers can
    // be cleared.
    if (existing >= 0 && existing != layer) {
        Log::Errorf("LayerMask.SetLayerName: the name '{}' already belongs to layer {}", name,
                    existing);
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace engine
