// The light beams in a real world with physics: corners and reflections, the colours' freeze
// and melt, the receivers' gates, the aimed beam's gate memory, the mirror handle, and the
// family's prefabs loading from a map (and bad values refused).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/MapReport.h"
#include "engine/content/PrefabRegistry.h"
#include "engine/content/TiledMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/elements/ElementUse.h"
#include "game/elements/ReflectRays.h"
#include "game/elements/RopeMove.h"
#include "game/elements/TiaController.h"
#include "game/elements/dongBang.h"
#include "game/elements/tanBang.h"
#include "game/elements/tia.h"
#include "game/elements/tia2.h"
#include "game/elements/tialv3.h"
#include "support/BeamFixture.h"
#include "support/CharacterTestRun.h"

namespace {

using testing_support::BeamWorld;

// Joins the report's errors into one text, used both as a failure message and to search for the
// name of a bad field.
std::string Lines(const engine::MapReport& report) {
    std::string text;
    for (const std::string& line : report.ErrorLines())
        text += line + "\n";
    return text;
}

// The corner points of the beam's line are the start and every hit.
TEST(BeamTest, FacingMirrorsStopAfterTheReflectionCapWithNoEndEffect) {
    // The number of corners is maxReflections + 2: the start, one hit for each allowed reflection
    // and the hit at which the beam gives up. A cap of 10 gives 12, a cap of 0 gives 2.
    struct Case {
        int maxReflections;
        std::size_t corners;
    };
    for (const Case& k : {Case{10, 12u}, Case{3, 5u}, Case{0, 2u}}) {
        SCOPED_TRACE(k.maxReflections);
        BeamWorld w;
        // Both mirrors are 0.2 wide and stand at x = -3 and 3, so their inner faces are at -2.9
        // and 2.9, and the beam would bounce between them for ever without the cap.
        w.Solid("left mirror", "guong", {-3.0f, 0.0f}, {0.2f, 4.0f});
        w.Solid("right mirror", "guong", {3.0f, 0.0f}, {0.2f, 4.0f});
        game::RopeMove& lit = w.Receiver("lit receiver", {0.0f, 8.0f});
        game::tia& beam = w.Beam({0.0f, 0.0f}, {1.0f, 0.0f});
        beam.maxReflections = k.maxReflections;
        // The beam starts out holding a receiver that is already lit and lies off its path. Ending
        // on some other object would shut it, so it shows whether the cap is treated as such an
        // end.
        beam.ropeMove = &lit;
        lit.move = true;
        w.Frames(2);
        EXPECT_EQ(beam.lr->points.size(), k.corners);
        EXPECT_EQ(beam.Points.size(), k.corners);
        // The hit that breaks the cap is counted too, hence 11 for a cap of 10.
        EXPECT_EQ(beam.currentReflections, k.maxReflections + 1);
        EXPECT_NEAR(beam.lr->points[1].x, 2.9f, 1e-4f);
        // With a cap of 0 the line has two points and no index 2 to read.
        if (k.corners > 2) {
            EXPECT_NEAR(beam.lr->points[2].x, -2.9f, 1e-4f);
        }
        EXPECT_TRUE(lit.move) << "a beam stopped by the cap ends on nothing";
    }
}

TEST(BeamTest, AMirrorTurnsTheBeamAndMissesItselfOnTheWayOut) {
    BeamWorld w;
    // A mirror at 45 degrees sends a beam going right straight up.
    w.Solid("mirror", "guong", {4.0f, 0.0f}, {0.1f, 2.0f}, -45.0f);
    // Centred at y = 6 and 0.5 high, so the underside is at 5.75.
    w.Solid("ceiling", "Ground", {4.0f, 6.0f}, {4.0f, 0.5f});
    game::tia& beam = w.Beam({0.0f, 0.0f}, {1.0f, 0.0f});
    w.Frames(2);
    // Three points mean start, mirror and ceiling. If the reflected ray began by hitting the
    // mirror it has just left, there would be more of them.
    ASSERT_EQ(beam.lr->points.size(), 3u);
    const glm::vec2 bounce = beam.lr->points[1];
    EXPECT_NEAR(bounce.y, 0.0f, 1e-4f);
    // The beam stops on the near face, which lies before the mirror's centre at x = 4: half the
    // thickness, 0.05, over cos 45 gives about 3.93.
    EXPECT_LT(bounce.x, 4.0f);
    EXPECT_NEAR(beam.lr->points[2].x, bounce.x, 1e-3f) << "straight up";
    EXPECT_NEAR(beam.lr->points[2].y, 5.75f, 1e-3f) << "on the ceiling's underside";
}

TEST(BeamTest, ABeamIntoOpenSpaceEndsFarAlongItsDirection) {
    BeamWorld w;
    // The directions are deliberately not of length 1. They must be normalised, or the end would
    // lie several times farther out than 999.
    game::tia& beam = w.Beam({1.0f, 2.0f}, {0.0f, -3.0f});
    game::ReflectRays& plain = w.Plain({1.0f, 2.0f}, {3.0f, 4.0f});
    w.Frames(2);
    ASSERT_EQ(beam.lr->points.size(), 2u);
    EXPECT_NEAR(beam.lr->points[1].x, 1.0f, 1e-3f);
    EXPECT_NEAR(beam.lr->points[1].y, 2.0f - 999.0f, 1e-2f);
    ASSERT_EQ(plain.lr->points.size(), 2u);
    // (3, 4) has length 5, so its unit direction is (0.6, 0.8), and the end point is the start
    // plus 999 times that.
    EXPECT_NEAR(plain.lr->points[1].x, 1.0f + 0.6f * 999.0f, 1e-2f);
    EXPECT_NEAR(plain.lr->points[1].y, 2.0f + 0.8f * 999.0f, 1e-2f);
}

// What a beam of each colour does to water and snow, with and without their components, for
// each kind of reflecting beam; the effect finishes after a single frame of light.
TEST(BeamTest, BlueFreezesWaterRedMeltsSnowAndNothingElseAfterOneFrame) {
    // The colour, the tag and the component must all fit for a change: blue with a freezer on
    // water, red with a melter on snow.
    struct Case {
        const char* what;
        const char* tag;
        bool blue;
        bool withComponent;
        bool changes;
    };
    // The three kinds are the fixture's Beam, Plain and Single emitters; each goes through the
    // same six cases, so a rule changed in one of them alone shows up here.
    for (int kind = 0; kind < 3; ++kind) {
        for (const Case& k : {Case{"blue on water", "watter", true, true, true},
                              Case{"red on water", "watter", false, true, false},
                              Case{"red on snow", "snow", false, true, true},
                              Case{"blue on snow", "snow", true, true, false},
                              Case{"water without freezer", "watter", true, false, false},
                              Case{"snow without melter", "snow", false, false, false}}) {
            SCOPED_TRACE(std::string(k.what) + " by beam kind " + std::to_string(kind));
            BeamWorld w;
            // The record of uses is static, and an entry from an earlier case would upset the
            // count below.
            game::ElementUse::Clear();
            const bool water = std::string(k.tag) == "watter";
            // A case without the component gets a plain solid that has just the tag, which shows
            // that a beam copes with a missing component.
            engine::GameObject& target = k.withComponent
                                             ? (water ? w.FreezingPool({5.0f, 0.0f}).gameObject()
                                                      : w.MeltingSnow({5.0f, 0.0f}).gameObject())
                                             : w.Solid("bare", k.tag, {5.0f, 0.0f}, {2.0f, 1.0f});
            engine::GameObject* emitter = nullptr;
            if (kind == 0) emitter = &w.Beam({0.0f, 0.0f}, {1.0f, 0.0f}, k.blue).gameObject();
            if (kind == 1) emitter = &w.Plain({0.0f, 0.0f}, {1.0f, 0.0f}, k.blue).gameObject();
            if (kind == 2) emitter = &w.Single({0.0f, 0.0f}, {1.0f, 0.0f}, k.blue).gameObject();
            w.Frames(1);
            // Freezing and melting must carry on by themselves once begun, because the light is
            // gone for the 40 frames that follow.
            emitter->SetActive(false);  // one frame of light only
            w.Frames(40);
            // A finished change switches the target itself off, so being inactive is the sign of
            // completion for water and snow alike.
            EXPECT_EQ(!target.activeSelf(), k.changes);
            const char* use = water ? "frozen" : "melted";
            // One completed change is one use, not one for each frame it took.
            EXPECT_EQ(game::ElementUse::ByKind().count(use) == 1, k.changes);
            // The checks below read what a finished change leaves behind, which these cases do not
            // have.
            if (!k.changes || !k.withComponent) continue;
            if (water) {
                game::dongBang* f = target.GetComponent<game::dongBang>();
                EXPECT_TRUE(f->snow->activeSelf()) << "the slab stays";
                // The slab must end exactly on its maximum, while the melted water below may end
                // at or past waterSize.
                EXPECT_FLOAT_EQ(f->snow->transform().localScale().x, f->snowScaleMax);
                EXPECT_FALSE(f->dongbang);
            } else {
                game::tanBang* m = target.GetComponent<game::tanBang>();
                EXPECT_TRUE(m->water->activeSelf()) << "the water stays";
                EXPECT_GE(m->waterSprite->size().x, m->waterSize);
                EXPECT_FALSE(target.GetComponent<engine::Collider2D>()->enabled());
            }
        }
    }
}

TEST(BeamTest, AFreezerGrowsItsSlabToTheMaximumAndClampsOneAlreadyThere) {
    struct Case {
        float startScale;
        int framesToFinish;
    };
    // The slab grows by 0.1 a frame up to 1. From 0 that is 10 frames; from 0.55 the missing 0.45
    // takes 4.5 steps, so 5; from 1.0 or 1.7 the first frame finds nothing left to grow, and 1.7
    // is brought back to 1.
    for (const Case& k : {Case{0.0f, 10}, Case{0.55f, 5}, Case{1.0f, 1}, Case{1.7f, 1}}) {
        SCOPED_TRACE(k.startScale);
        BeamWorld w;
        game::dongBang& pool = w.FreezingPool({5.0f, 0.0f});
        pool.snow->transform().SetLocalScale({k.startScale, 1.0f});
        w.Frames(1);
        pool.Freeze(true);
        int frames = 0;
        // The pool switches itself off when it is done. The limit of 30 frames keeps a freezer
        // that never finishes from hanging the test.
        while (pool.gameObject().activeSelf() && frames < 30) {
            w.Frames(1);
            ++frames;
        }
        // 0.1 a frame, give or take the rounding of the last step.
        EXPECT_NEAR(frames, k.framesToFinish, 1);
        EXPECT_FLOAT_EQ(pool.snow->transform().localScale().x, 1.0f);
        EXPECT_FALSE(pool.dongbang);
    }
}

// A receiver lit by the reflecting beam opens its gate; a box in the beam shuts it again, a
// beam turned into open space leaves it open.
TEST(BeamTest, AReceiverGateFollowsTheLightAndKeepsItInOpenSpace) {
    // The two cases tell apart a beam that ends on something else, which shuts the receiver it
    // held, and one that ends on nothing, which leaves it as it was.
    for (bool shadow : {true, false}) {
        SCOPED_TRACE(shadow ? "shadowed by a box" : "turned into open space");
        BeamWorld w;
        // The gate starts at its rest point and has 2 units to go to the open one. At 1 unit a
        // second that is 2 s, so 2.5 s are enough for either way.
        engine::GameObject& gate = w.Marker("gate", {6.0f, 1.0f});
        engine::GameObject& rest = w.Marker("rest", {6.0f, 1.0f});
        engine::GameObject& open = w.Marker("open", {6.0f, 3.0f});
        game::RopeMove& receiver = w.Receiver("receiver", {5.0f, 0.0f}, &gate, &rest, &open);
        game::tia& beam = w.Beam({0.0f, 0.0f}, {1.0f, 0.0f});
        w.Seconds(2.5);
        EXPECT_TRUE(receiver.move);
        // The beam keeps hold of the receiver it lit; this link is what lets it shut that receiver
        // later.
        EXPECT_EQ(beam.ropeMove.get(), &receiver);
        EXPECT_NEAR(gate.transform().position().y, 3.0f, 1e-4f) << "open at 1 unit a second";
        EXPECT_EQ(receiver.spriteRenderer->color(), receiver.lightActive);
        if (shadow) {
            // Covers x from 2 to 3, between the emitter at 0 and the receiver at 5, so the beam
            // now ends on the box.
            w.Solid("box", "box", {2.5f, 0.0f}, {1.0f, 1.0f});
        } else {
            // Nothing stands to the left, so there is no hit that could shut the receiver.
            beam.direction = {-1.0f, 0.0f};
        }
        w.Seconds(2.5);
        EXPECT_EQ(receiver.move, !shadow);
        EXPECT_NEAR(gate.transform().position().y, shadow ? 1.0f : 3.0f, 1e-4f);
        EXPECT_EQ(receiver.spriteRenderer->color(),
                  shadow ? receiver.lighDeactive : receiver.lightActive);
    }
}

// The tag says receiver but there is no RopeMove behind it. The beam must take nothing as its
// receiver and still end its line there, with two points.
TEST(BeamTest, ATaggedReceiverWithoutItsComponentIsSkipped) {
    BeamWorld w;
    w.Solid("bare receiver", "pos", {5.0f, 0.0f}, {0.6f, 0.6f});
    game::tia& beam = w.Beam({0.0f, 0.0f}, {1.0f, 0.0f});
    w.Frames(3);
    EXPECT_EQ(beam.ropeMove.get(), nullptr);
    EXPECT_EQ(beam.lr->points.size(), 2u);
}

// The aimed beam: off its mirror it opens gate 2; the mirror turned away hides the second line
// and leaves gate 2 open; a chain opens gate 3.
TEST(BeamTest, TheAimedBeamRemembersGateTwoWhenItsMirrorTurnsAway) {
    BeamWorld w;
    engine::GameObject& mirror = w.Solid("mirror", "guong", {4.0f, 0.0f}, {0.2f, 1.0f});
    w.Solid("wall", "Ground", {9.0f, 0.0f}, {0.5f, 4.0f});
    // Stands right above the place where the beam meets the mirror, in the way of the second line
    // on its course to the marker at y = 6.
    w.Receiver("upper receiver", {3.87f, 3.0f});
    game::tia2& beam = w.Aimed({0.0f, 0.0f}, {1.0f, 0.0f});
    engine::GameObject& aimUp = w.Marker("aim up", {3.87f, 6.0f});
    // The second line leaves the mirror toward this point rather than by the angle of reflection.
    beam.pos3 = &aimUp;
    engine::GameObject& gate2 = w.Marker("gate 2", {0.0f, -2.0f});
    // Gate 2 rests at posR4 and opens to posR3, so the higher number is the rest point, the
    // reverse of gates 1 and 3.
    beam.Rope2 = &gate2;
    beam.posR4 = &w.Marker("rest 2", {0.0f, -2.0f});
    beam.posR3 = &w.Marker("open 2", {2.0f, -2.0f});
    // Gate 1 has its rest and open points at the same place and must stay shut here, as the first
    // line meets a mirror and no receiver.
    beam.posR1 = &w.Marker("rest 1", {0.0f, -4.0f});
    beam.posR2 = &w.Marker("open 1", {0.0f, -4.0f});
    // The gate has 2 units to go, which it must cover within these 2.5 s.
    w.Seconds(2.5);
    EXPECT_TRUE(beam.ler2);
    EXPECT_TRUE(beam.move2);
    EXPECT_FALSE(beam.move);
    EXPECT_TRUE(beam.lr2->enabled());
    ASSERT_EQ(beam.lr2->points.size(), 2u);
    // The receiver is centred at y = 3, and its underside is 0.3 below that.
    EXPECT_NEAR(beam.lr2->points[1].y, 2.7f, 1e-3f) << "on the receiver's underside";
    EXPECT_NEAR(gate2.transform().position().x, 2.0f, 1e-4f);

    // Moving the mirror out of the way stands in for turning it. The wall is centred at x = 9 and
    // 0.5 wide, so the beam then ends at 8.75.
    mirror.transform().SetPosition({4.0f, 20.0f});  // turned away: the beam runs to the wall
    w.Seconds(1.0);
    EXPECT_FALSE(beam.ler2);
    EXPECT_FALSE(beam.lr2->enabled());
    // Losing the mirror ends the second line but does not count as that line hitting something
    // else, so move2 keeps its last value and the gate stays where it is.
    EXPECT_TRUE(beam.move2) << "gate 2 remembers";
    EXPECT_NEAR(gate2.transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(beam.lr->points[1].x, 8.75f, 1e-3f);
}

// The receiver is met by the first line directly, the chain by the second line after the mirror.
// Each opens its own gate, with its own pair of rest and open points.
TEST(BeamTest, TheAimedBeamOpensItsFirstGateOnAReceiverAndTheThirdOnAChain) {
    for (bool chain : {false, true}) {
        SCOPED_TRACE(chain ? "chain after the mirror" : "receiver straight ahead");
        BeamWorld w;
        if (chain) {
            w.Solid("mirror", "guong", {4.0f, 0.0f}, {0.2f, 1.0f});
            w.Solid("chain", "xich", {3.87f, 3.0f}, {0.2f, 0.6f});
        } else {
            w.Receiver("receiver", {4.0f, 0.0f});
        }
        game::tia2& beam = w.Aimed({0.0f, 0.0f}, {1.0f, 0.0f});
        beam.pos3 = &w.Marker("aim up", {3.87f, 6.0f});
        // From y = -2 to -3.5 the gate has 1.5 units to go, which fits into the 2 s below.
        engine::GameObject& gate = w.Marker("gate", {0.0f, -2.0f});
        (chain ? beam.Rope3 : beam.Rope) = &gate;
        (chain ? beam.posR5 : beam.posR1) = &w.Marker("rest", {0.0f, -2.0f});
        (chain ? beam.posR6 : beam.posR2) = &w.Marker("open", {0.0f, -3.5f});
        w.Seconds(2.0);
        EXPECT_EQ(chain ? beam.move3 : beam.move, true);
        EXPECT_NEAR(gate.transform().position().y, -3.5f, 1e-4f);
    }
}

// The handle's offset tilts the mirror (clamped at 45 degrees) and the second mirror twice as
// far, eased by the frame time; a character pushing the knob is one turn of the mirror.
TEST(BeamTest, TheMirrorHandleTiltsItsMirrorsAndAPushIsOneTurn) {
    // The tilt is 30 degrees for each unit of offset: 0.5 gives 15 and 1 gives 30, while -3 would
    // give -90 and is held at -45. The second mirror then goes to -90, so the limit applies before
    // the doubling.
    struct Case {
        float offset;
        float tilt;
    };
    for (const Case& k : {Case{0.5f, 15.0f}, Case{1.0f, 30.0f}, Case{-3.0f, -45.0f}}) {
        SCOPED_TRACE(k.offset);
        BeamWorld w;
        engine::GameObject& m1 = w.Solid("mirror", "guong", {5.0f, 3.0f}, {0.1f, 2.0f});
        engine::GameObject& m2 = w.Solid("mirror 2", "guong", {8.0f, 3.0f}, {0.1f, 2.0f});
        engine::GameObject& rail = w.Marker("rail", {0.0f, 0.0f});
        engine::GameObject& knob = w.Marker("knob", {0.0f, 0.0f});
        // The offset is the knob's local x under its rail, so the parent is set first and the
        // local position after it.
        knob.transform().SetParent(&rail.transform(), false);
        knob.transform().SetLocalPosition({k.offset, 0.0f});
        // There is no RailKnob on this one, so the offset stays where the test put it.
        auto& handle = knob.AddComponent<game::TiaController>();
        handle.guong = &m1;
        handle.guong2 = &m2;
        w.Seconds(0.5);
        // After the first frames x holds the target angle in degrees, while the mirrors are still
        // on their way to it.
        EXPECT_FLOAT_EQ(handle.x, k.tilt);
        const float halfway = m1.transform().rotation();
        EXPECT_GT(std::abs(halfway), 0.0f);
        EXPECT_LT(std::abs(halfway), std::abs(k.tilt)) << "eased, not snapped";
        // Easing comes closer and closer to the target, so the test waits long and allows a small
        // remainder, twice as large for the mirror that turns twice as far.
        w.Seconds(20.0);
        EXPECT_NEAR(m1.transform().rotation(), k.tilt, 0.01f);
        EXPECT_NEAR(m2.transform().rotation(), 2.0f * k.tilt, 0.02f);
    }

    BeamWorld w;
    game::ElementUse::Clear();
    engine::GameObject& rail = w.Marker("handle", {0.0f, 0.0f});
    engine::GameObject& knob = w.Marker("knob", {0.0f, 0.0f});
    knob.transform().SetParent(&rail.transform(), false);
    // The knob may move at most this far from the middle of its rail, in local units.
    knob.AddComponent<game::RailKnob>().range = 1.5f;
    // Half a unit wide and centred at -0.3, so his right side is at -0.05 and he already overlaps
    // the place of the knob. He pushes it to 0.2, which is 0.5 from his centre.
    engine::GameObject& boy = w.Body("boy", "Player", {-0.3f, 0.0f}, {0.5f, 1.0f});
    w.Frames(2);
    EXPECT_NEAR(knob.transform().localPosition().x, 0.2f, 1e-4f) << "pushed to his right";
    // 30 steps of 0.05 take him 1.5 units to x = 1.2. The knob would then be at 1.7, but the range
    // holds it at 1.5.
    for (int i = 0; i < 30; ++i) {
        boy.transform().Translate({0.05f, 0.0f});
        w.Frames(1);
    }
    EXPECT_NEAR(knob.transform().localPosition().x, 1.5f, 1e-4f) << "stops at the rail's end";
    // The contact lasts for many frames and is still one use. A missing entry makes at() throw, so
    // no turn at all fails the test as well.
    EXPECT_EQ(game::ElementUse::ByElement().at("turned handle"), 1) << "one push, one turn";
}

// A map holding every prefab of the family loads through the game's prefabs; bad values are
// refused with the object and field named.
TEST(BeamTest, TheFamilysPrefabsLoadFromAMapAndBadValuesAreRefused) {
    using testing_support::MapObject;
    // A valid set of objects. It must load by itself first, or a refusal further down would prove
    // nothing about the bad object added to it.
    std::vector<nlohmann::json> objects = testing_support::EveryBeamPrefab();
    {
        BeamWorld w;
        engine::MapReport report;
        auto built = w.LoadMap(objects, report);
        ASSERT_TRUE(built.has_value()) << Lines(report);
        w.Frames(3);
        EXPECT_NE(w.world.FindObjectOfType<game::tia>(), nullptr);
        EXPECT_NE(w.world.FindObjectOfType<game::tia2>(), nullptr);
    }
    // Each case adds a single faulty object, and says is the field that has to appear in the error
    // text.
    struct Bad {
        const char* what;
        nlohmann::json object;
        const char* says;
    };
    for (const Bad& k : {
             Bad{"colour", MapObject(50, "BeamEmitter", 1, 1, {{"color", "green"}}), "color"},
             Bad{"angle", MapObject(50, "BeamEmitter", 1, 1, {{"angle", 400.0}}), "angle"},
             Bad{"aim missing", MapObject(50, "SingleBeam", 1, 1), "pos1"},
             Bad{"handle on a marker",
                 testing_support::ObjectRefs(MapObject(50, "MirrorHandle", 1, 1, {{"mirror", 100}}),
                                             {"mirror"}),
                 "mirror"},
             Bad{"snow scale", MapObject(50, "FreezingPool", 1, 1, {{"snowScaleMax", 0.0}}, 2, 1),
                 "snowScaleMax"},
         }) {
        SCOPED_TRACE(k.what);
        // A fresh copy for each case, so the faults do not pile up and each refusal belongs to its
        // own object.
        std::vector<nlohmann::json> bad = objects;
        bad.push_back(k.object);
        BeamWorld w;
        engine::MapReport report;
        // One bad object is enough to refuse the whole map; the good ones beside it are not handed
        // out as a partial result.
        EXPECT_FALSE(w.LoadMap(bad, report).has_value());
        EXPECT_NE(Lines(report).find(k.says), std::string::npos) << Lines(report);
    }
}

}  // namespace
