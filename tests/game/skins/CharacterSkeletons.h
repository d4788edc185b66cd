#pragma once
// The boy's and the girl's skeletons as shipped in content/skeletons, loaded once per test
// program.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJson.h"

namespace looks_test {

inline std::shared_ptr<const engine::SkeletonData> CharacterSkeleton(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const engine::SkeletonData>> loaded;
    auto& data = loaded[name];
    if (!data) {
        std::filesystem::path file(FROSTFIRE_SOURCE_CONTENT_DIR);
        file /= "skeletons";
        file /= name;
        file.replace_extension(".json");
        data = engine::SkeletonJson::LoadFile(file).data;
    }
    return data;
}

}  // namespace looks_test
