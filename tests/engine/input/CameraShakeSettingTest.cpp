// The camera-shake setting kept in the profile.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/CameraShakeSetting.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"
#include "support/SavedProfile.h"

using engine::CameraShakeSetting;
using engine::Prefs;
using engine::PrefStore;

namespace {

class CameraShakeSettingTest : public ::testing::Test {
protected:
    // After this, Get has to find the value in the reopened profile.
    void Reopen() { store.Reopen(); }
    testing_support::SavedProfile store;
};

TEST_F(CameraShakeSettingTest, DefaultsToFullAndKeepsTheChoice) {
    EXPECT_FLOAT_EQ(CameraShakeSetting::Get(), 1.0f);
    // Reading the default must not write it: the key stays absent until Set is called.
    EXPECT_FALSE(store->HasKey(CameraShakeSetting::kPrefKey));
    CameraShakeSetting::Set(0.4f);
    Reopen();
    EXPECT_FLOAT_EQ(CameraShakeSetting::Get(), 0.4f);
    // The key is spelled out, so a renamed constant, which would orphan stored choices, fails
    // here.
    EXPECT_FLOAT_EQ(store->GetFloat("CameraShake"), 0.4f);
    CameraShakeSetting::Set(0.0f);
    EXPECT_FLOAT_EQ(CameraShakeSetting::Get(), 0.0f) << "0 turns shaking off";
}

TEST_F(CameraShakeSettingTest, OutOfRangeAndForeignValuesReadSafely) {
    struct Case {
        engine::PrefValue stored;
        float expected;
        bool warns;
    };
    // Numbers are clamped to 0..1 without a warning: 2.5 reads 1, -0.3 reads 0, and the int 7
    // reads 1. NaN and text have no nearest value, so they warn and read as the default 1.
    const Case cases[] = {
        {2.5f, 1.0f, false},
        {-0.3f, 0.0f, false},
        {std::numeric_limits<float>::infinity(), 1.0f, false},
        {std::int32_t{0}, 0.0f, false},
        {std::int32_t{7}, 1.0f, false},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, true},
        {std::string("strong"), 1.0f, true},
    };
    for (const Case& c : cases) {
        store->Set(CameraShakeSetting::kPrefKey, c.stored);
        // A new capture for each case keeps warnings of earlier cases out of the count.
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(CameraShakeSetting::Get(), c.expected);
        CameraShakeSetting::Get();
        EXPECT_EQ(!log.lines().empty(), c.warns);
        if (c.warns) {
            EXPECT_EQ(log.lines().size(), 1u) << "one warning, not one per read";
            EXPECT_TRUE(log.AnyContaining("\"CameraShake\""));
            // Only the types are compared, since a stored NaN would not equal itself.
            EXPECT_EQ(engine::TypeOf(*store->Get(CameraShakeSetting::kPrefKey)),
                      engine::TypeOf(c.stored))
                << "the stored value is left as it is";
        }
    }

    CameraShakeSetting::Set(3.0f);
    EXPECT_FLOAT_EQ(store->GetFloat("CameraShake"), 1.0f) << "stored clamped";
    engine::LogCapture log;
    // NaN cannot be clamped, so Set refuses it with a log line and Get still reads 1.
    CameraShakeSetting::Set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.AnyContaining("NaN is not a setting"));
    EXPECT_FLOAT_EQ(CameraShakeSetting::Get(), 1.0f);
}

TEST_F(CameraShakeSettingTest, ListenersHearEveryChange) {
    std::vector<float> heard;
    const int id = CameraShakeSetting::AddListener([&](float v) { heard.push_back(v); });
    CameraShakeSetting::Set(0.5f);
    CameraShakeSetting::Set(-1.0f);
    // The listener writes to a local vector, so it must be gone before the test ends. Its absence
    // also keeps 0.8 out of the list, while -1 was heard as the clamped 0.
    CameraShakeSetting::RemoveListener(id);
    CameraShakeSetting::Set(0.8f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.0f}));
}

}  // namespace
