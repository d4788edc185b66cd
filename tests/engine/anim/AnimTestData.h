#pragma once
// Small skeletons written inline for the animation tests, and the demo skeleton file.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonJson.h"

namespace anim_test {

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fixtures" /
           "anim" / name;
}

inline std::shared_ptr<const engine::SkeletonData> Parse(const std::string& json,
                                                         const std::string& source = "test.json") {
    auto r = engine::SkeletonJson::Parse(json, source);
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    return r.data;
}

// One bone "b" with a slot "s" showing a white square "sq", and the given animations.
inline std::string OneBone(const std::string& animations, const std::string& events = "{}") {
    return R"({"bones": [{"name": "b"}],
               "slots": [{"name": "s", "bone": "b", "attachment": "sq"}],
               "skins": {"default": {"s": {"sq": {"shape": "rect", "size": [1, 1]},
                                           "alt": {"shape": "rect", "size": [2, 2]}}}},
               "events": )" +
           events + R"(, "animations": )" + animations + "}";
}

}  // namespace anim_test
