/*
 * Maps layer names to drawing positions by linear search, with a fallback for unknown names.
 */
#include "engine/render/SortingLayers.h"

#include <set>
#include <string>

#include "engine/base/Log.h"

namespace engine {

int SortingLayers::Find(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::IndexOf(std::string_view name) {
    int i = Find(name);
    if (i >= 0) return i;
    // Shared by all callers for the life of the program; the transparent comparator lets a
    // string_view be looked up without building a string.
    static std::set<std::string, std::less<>> warned;
    if (warned.find(name) == warned.end()) {
        warned.emplace(name);
        Log::Warningf("sorting layer '{}' does not exist; drawn as 'Default'", name);
    }
    return kDefault;
}

}  // namespace engine
