#pragma once
// Sorting layers: renderers draw layer by layer in this fixed order (back to front), then by
// order in layer (lower first), then in creation order:
//
//   0 "Background"  1 "Default"  2 "Ground"  3 "Elements"  4 "Characters"  5 "Effects"
//   6 "Foreground"
//
// A name not in the list draws as "Default"; a warning names it once per name.
#include <array>
#include <string_view>

namespace engine {

class SortingLayers {
public:
    static constexpr std::array<std::string_view, 7> kNames = {
        "Background", "Default", "Ground", "Elements", "Characters", "Effects", "Foreground"};
    static constexpr int kDefault = 1;

    // Index in the drawing order, or -1 for an unknown name (no warning).
    static int Find(std::string_view name);
    // Index in the drawing order; an unknown name gives kDefault and a warning (once per name).
    static int IndexOf(std::string_view name);
};

}  // namespace engine
