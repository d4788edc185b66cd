#pragma once
// Reads skeleton data from our JSON format (documented in docs/animation.md).
//
// Bad input never crashes and never passes silently: every problem is an error line that names
// the file and the item (bone, slot, skin, attachment, event, animation) and says what is
// wrong. Problems with bones or slots, or a file that is not JSON, make the whole load fail
// (nothing else could be placed); a bad skin entry, attachment or animation is left out and
// the rest loads.
//
//   auto result = SkeletonJson::Parse(text, "skeletons/boy.json");
//   if (!result.data) ...; for (auto& e : result.errors) ...
//   auto data = SkeletonJson::Load("skeletons/boy");  // a content resource, read once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class SkeletonJson {
public:
    struct Result {
        std::shared_ptr<const SkeletonData> data;  // nullptr when the load failed
        std::vector<std::string> errors;           // also written as error lines
    };

    // source names the file in messages and becomes the data's name.
    static Result Parse(std::string_view text, std::string_view source);
    static Result LoadFile(const std::filesystem::path& file);
    // A content resource by name (see engine/content/Content.h), read and parsed once; later
    // calls return the same data. nullptr (after error lines) when it cannot be loaded; a
    // failed name is tried again only after ClearCache.
    static std::shared_ptr<const SkeletonData> Load(std::string_view name);
    static void ClearCache();
};

}  // namespace engine
