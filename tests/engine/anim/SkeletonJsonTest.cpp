// The skeleton file loader: the demo file loads whole; bad input gives error lines naming the
// file and the item, fails or leaves the item out, and never crashes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/anim/AnimTestData.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/base/Log.h"
#include "engine/render/SkeletonRenderer.h"
#include "support/TempDir.h"

namespace {

TEST(SkeletonJson, TheDemoSkeletonLoadsWhole) {
    engine::LogCapture log;
    auto r = engine::SkeletonJson::LoadFile(anim_test::FixturePath("demo.json"));
    // The message may be built when the error list is empty, so front() is guarded.
    ASSERT_TRUE(r.data) << (r.errors.empty() ? "" : r.errors.front());
    EXPECT_TRUE(r.errors.empty());
    const engine::SkeletonData& d = *r.data;
    EXPECT_EQ(d.bones.size(), 9u);
    // Bones refer to their parent by index into the same list, which is also what FindBone
    // returns.
    EXPECT_EQ(d.bones[d.FindBone("hand")].parent, d.FindBone("armR"));
    EXPECT_EQ(d.slots.size(), 8u);
    for (const char* skin : {"default", "Char/B0", "Char/G0", "Weapon/S1"})
        EXPECT_TRUE(d.FindSkin(skin)) << skin;
    // FindAnimation gives null for an unknown name, so this must hold before the result is
    // dereferenced below.
    ASSERT_TRUE(d.FindAnimation("run"));
    EXPECT_FLOAT_EQ(d.FindAnimation("run")->duration, 0.8f);
    EXPECT_FLOAT_EQ(d.FindAnimation("idle")->duration, 1.2f);
    EXPECT_EQ(d.FindAnimation("run")->events.size(), 2u);
    EXPECT_TRUE(log.lines().empty());
}

TEST(SkeletonJson, BadInputNamesTheFileAndTheItem) {
    // These fragments are valid on their own and are spliced into the cases below, so that the
    // only fault in such a document is the one the case adds.
    const std::string bones = R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])";
    const std::string slots = R"("slots": [{"name": "s", "bone": "arm"}])";
    struct Case {
        const char* what;
        std::string json;
        std::string message;
        bool loads;  // the rest of the file still loads
    };
    // The last field separates two kinds of fault. Broken JSON, bones or slots leave no data at
    // all; a fault inside an animation or a skin costs only that item. Columns count from 1: in
    // the 1e400 case the number starts at column 34. 1e300 fits a double, so it passes the JSON
    // parser and is refused later by the float range check.
    const Case cases[] = {
        {"bad JSON", R"({"bones": [)", "boy.json: not valid JSON (line 1, column 12: ", false},
        {"number out of range", R"({"bones": [{"name": "root", "x": 1e400}]})",
         "boy.json: not valid JSON (line 1, column 34: the number 1e400 is out of range)", false},
        {"number beyond a float", R"({"bones": [{"name": "root", "x": 1e300}]})",
         "boy.json: bone 'root': 'x' is 1e+300, outside", false},
        {"not an object", "[1, 2]",
         "boy.json: not a skeleton file (expected an object with 'bones' and 'slots')", false},
        {"missing parent", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "torso"}]})",
         "boy.json: bone 'arm': parent 'torso' is not defined", false},
        {"parent after child",
         R"({"bones": [{"name": "arm", "parent": "torso"}, {"name": "torso"}]})",
         "boy.json: bone 'arm': parent 'torso' is listed after it (parents come first)", false},
        {"bone without name", R"({"bones": [{"x": 1}]})", "boy.json: bone 1: needs a 'name'",
         false},
        {"bad number", R"({"bones": [{"name": "root", "rotation": "ninety"}]})",
         "boy.json: bone 'root': 'rotation' must be a number", false},
        {"slot on unknown bone", "{" + bones + R"(, "slots": [{"name": "s", "bone": "leg"}]})",
         "boy.json: slot 's': bone 'leg' is not defined", false},
        {"unknown slot in an animation",
         "{" + bones + "," + slots +
             R"(, "animations": {"run": {"slots": {"hat": {"alpha": [{"time": 0}]}}},
                                 "idle": {}}})",
         "boy.json: animation 'run': slot 'hat' is not defined; left out", true},
        {"unknown bone in an animation",
         "{" + bones + R"(, "animations": {"run": {"bones": {"leg": {"rotate": [{}]}}}}})",
         "boy.json: animation 'run': bone 'leg' is not defined; left out", true},
        {"keys out of order",
         "{" + bones +
             R"(, "animations": {"run": {"bones": {"arm": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "boy.json: animation 'run': bone 'arm' rotate keys are not in time order (key 2); left "
         "out",
         true},
        {"undeclared event",
         "{" + bones + R"(, "animations": {"run": {"events": [{"name": "x"}]}}})",
         "boy.json: animation 'run': event 'x' is not defined in 'events'; left out", true},
        {"bad curve",
         "{" + bones +
             R"(, "animations": {"run": {"bones": {"arm": {"rotate": [{"curve": "wobbly"}]}}}}})",
         "boy.json: animation 'run': 'curve' is 'wobbly', not linear, stepped, an ease name or "
         "[cx1, cy1, cx2, cy2]; left out",
         true},
        {"bad attachment",
         "{" + bones + "," + slots +
             R"(, "skins": {"Char/B1": {"s": {"a": {"shape": "star"}, "b": {}}}}})",
         "boy.json: skin 'Char/B1', slot 's', attachment 'a': 'shape' is 'star', not one of "
         "rect, roundrect, circle, ellipse, polygon; left out",
         true},
        {"skin on unknown slot",
         "{" + bones + "," + slots + R"(, "skins": {"Char/B1": {"hat": {}}}})",
         "boy.json: skin 'Char/B1': slot 'hat' is not defined", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        auto r = engine::SkeletonJson::Parse(c.json, "boy.json");
        // Also keeps the front() call below valid.
        ASSERT_FALSE(r.errors.empty());
        bool found = false;
        // rfind with position 0 can match only at the start, so this is a prefix test. Some
        // expected messages stop early, where the JSON library's own wording or a range follows.
        // One document may give several errors, so any of them may match.
        for (const auto& e : r.errors)
            found |= e.rfind(c.message, 0) == 0;
        EXPECT_TRUE(found) << "got: " << r.errors.front();
        EXPECT_TRUE(log.AnyContaining(c.message));
        EXPECT_EQ(static_cast<bool>(r.data), c.loads);
    }
    // What is left out is only the bad item.
    engine::LogCapture log;
    // The animation "run" goes as a whole because of its unknown slot, even though that slot's
    // entry is empty. The skin stays and loses only the attachment "a"; "b" shows that an empty
    // object is a valid attachment.
    auto r = engine::SkeletonJson::Parse(
        "{" + bones + "," + slots +
            R"(, "animations": {"run": {"slots": {"hat": {}}}, "idle": {}},
                "skins": {"Char/B1": {"s": {"a": {"shape": "star"}, "b": {}}}}})",
        "boy.json");
    ASSERT_TRUE(r.data);
    EXPECT_FALSE(r.data->FindAnimation("run"));
    EXPECT_TRUE(r.data->FindAnimation("idle"));
    // Attachments are looked up by slot index; 0 is "s", the only slot.
    EXPECT_FALSE(r.data->FindSkin("Char/B1")->GetAttachment(0, "a"));
    EXPECT_TRUE(r.data->FindSkin("Char/B1")->GetAttachment(0, "b"));
}

TEST(SkeletonJson, AMissingOrDamagedFileIsAnError) {
    testing_support::TempDir dir;
    engine::LogCapture log;
    auto missing = engine::SkeletonJson::LoadFile(dir / "none.json");
    EXPECT_FALSE(missing.data);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Error, (dir / "none.json").string() + ": cannot be read"));
    {
        // The inner block closes the stream, which flushes the text to disk before LoadFile reads
        // it.
        std::ofstream out(dir / "cut.json");
        // The text ends inside a string, as when a write was interrupted.
        out << "{\"bones\": [{\"name\": \"ro";
    }
    auto cut = engine::SkeletonJson::LoadFile(dir / "cut.json");
    EXPECT_FALSE(cut.data);
    EXPECT_TRUE(log.AnyContaining((dir / "cut.json").string() + ": not valid JSON"));
}

// Every node of the demo file replaced in turn by a value of the wrong kind: the loader
// reports or copes, and whatever loads can be posed, played and meshed.
TEST(SkeletonJson, NoSingleWrongValueCrashesTheLoaderOrThePlayer) {
    std::ifstream in(anim_test::FixturePath("demo.json"));
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json demo = nlohmann::json::parse(text.str());
    std::vector<nlohmann::json::json_pointer> nodes;
    // A std::function rather than auto, because the lambda has to call itself by name.
    std::function<void(const nlohmann::json&, const nlohmann::json::json_pointer&)> walk =
        [&](const nlohmann::json& j, const nlohmann::json::json_pointer& at) {
            // The node is recorded before its children, so objects and arrays are replaced as a
            // whole too, beginning with the document root.
            nodes.push_back(at);
            if (j.is_object())
                for (auto& [k, v] : j.items())
                    walk(v, at / k);
            else if (j.is_array())
                for (std::size_t i = 0; i < j.size(); ++i)
                    walk(j[i], at / i);
        };
    walk(demo, nlohmann::json::json_pointer());
    // Guards against a walk that finds almost nothing, which would let the test pass without
    // trying much.
    ASSERT_GT(nodes.size(), 300u);
    // One value of each JSON kind except a boolean. Some fit the place they are put in, such as
    // "x" where a name is expected, so a document may load or fail; both are accepted.
    const nlohmann::json wrong[] = {nullptr, -1e30, "x", nlohmann::json::array(),
                                    nlohmann::json::object()};
    engine::LogCapture log;
    int loaded = 0, failed = 0;
    for (const auto& at : nodes)
        for (const auto& w : wrong) {
            // A fresh copy each time, so exactly one node differs from the demo file. With over
            // 300 nodes and five values, more than 1500 documents are tried.
            nlohmann::json doc = demo;
            doc[at] = w;
            // The document goes back to text so that it passes through the same entry point as a
            // real file.
            auto r = engine::SkeletonJson::Parse(doc.dump(), "demo.json");
            if (!r.data) {
                ++failed;
                // A refusal without any error line would leave the user with nothing to act on.
                EXPECT_FALSE(r.errors.empty()) << at.to_string();
                continue;
            }
            ++loaded;
            engine::Skeleton sk(r.data);
            engine::AnimationState state(r.data);
            // The replaced node may have removed either skin, so composing has to cope with
            // missing names as well.
            sk.SetSkin(sk.ComposeSkin("look", {"Char/B0", "Weapon/S1"}));
            for (const auto& [name, anim] : r.data->animations) {
                state.SetAnimation(0, name, true);
                // The order matters: Update moves the track time, Apply writes the sampled keys
                // into the bones and slots, UpdateWorldTransform derives the world matrices from
                // them, and FillMesh reads the result.
                state.Update(0.37f);
                state.Apply(sk);
                sk.UpdateWorldTransform();
                engine::SkeletonMesh mesh;
                sk.FillMesh(mesh);
                // An index at or past the vertex count would make the renderer read outside the
                // buffer.
                for (int idx : mesh.indices)
                    ASSERT_LT(idx, static_cast<int>(mesh.vertices.size())) << at.to_string();
            }
        }
    // Both counts must be above zero, or one of the two branches above was not exercised.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace
