/*
 * Folds Box2D's per-shape contacts into slots of pairs_, one slot for two colliders and a kind,
 * and turns changes in those slots into component calls. Touch and Untouch edit the slots and find
 * them through index_; Deliver then lists the work in due_ and walks that list. Component code
 * runs in the middle of that walk and may destroy colliders or add pairs, so work is addressed by
 * slot plus generation and checked with Valid before use. Exit calls run from a separate Exit
 * copy, because the slot has been given back by the time they go out.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <functional>

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// The fixture's user data must hold the Collider2D pointer itself; nothing here checks the type.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// A missing body counts as standing still, so a relative velocity can be formed for any pair.
glm::vec2 VelocityOf(const b2Body* body) {
    if (!body) return {0.0f, 0.0f};
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

// Calls `call` on every enabled component of the object; stops (returning false) as soon as
// `valid` says the delivery must not go on.
template <class Call, class Valid>
bool CallEach(GameObject& object, Call&& call, Valid&& valid) {
    const auto& components = object.components();
    // The count is fixed up front, so components appended by a call are not called in this pass;
    // the second bound in the loop covers a list that shrank.
    const size_t n = components.size();
    for (size_t i = 0; i < n && i < components.size(); i++) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled() || c->destroyPending()) continue;
        call(*c);
        // Tested before the list is read again, since the call may have ended the record or
        // destroyed what the arguments refer to.
        if (!valid()) return false;
    }
    return true;
}

// Returns null when the body sits on the collider's own object, which keeps that object from being
// called twice for one side.
GameObject* BodyObjectAbove(const Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    if (!rb || &rb->gameObject() == &c.gameObject()) return nullptr;
    return &rb->gameObject();
}

}  // namespace

size_t ContactTracker::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.lo);
    h ^= std::hash<const void*>()(k.hi) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ static_cast<size_t>(k.trigger);
}

// Sorting the two pointers gives contacts A-B and B-A the same key; std::less is used because
// plain < on unrelated pointers has no guaranteed order. Untouch computes the key afresh, so it
// finds the record only if the fixtures still have the colliders and sensor flags they had at
// Touch.
ContactTracker::Key ContactTracker::KeyOf(const b2Contact* contact) {
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (std::less<const Collider2D*>()(b, a)) std::swap(a, b);
    return {a, b, fa->IsSensor() || fb->IsSensor()};
}

// The first contact of a pair creates the record and later ones only join its list. A reported
// record that lost its last contact is still indexed until Deliver, so a new contact before then
// revives it and it goes on as Stay, with no Exit and Enter in between.
void ContactTracker::Touch(b2Contact* contact) {
    Key key = KeyOf(contact);
    if (auto it = index_.find(key); it != index_.end()) {
        pairs_[it->second].contacts.push_back(contact);
        return;
    }
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    Pair& p = pairs_[slot];
    // a and b keep Box2D's fixture order, not the sorted order of the key; enterVelocity below is
    // b minus a in this same order.
    p.a = ColliderOf(contact->GetFixtureA());
    p.b = ColliderOf(contact->GetFixtureB());
    p.trigger = key.trigger;
    p.live = true;
    p.reported = false;
    // A new number for each use of a slot makes Due entries and collisions that still name the
    // slot's former record fail Valid.
    p.generation = nextGeneration_++;
    p.contacts.clear();
    p.contacts.push_back(contact);
    p.enterVelocity = VelocityOf(contact->GetFixtureB()->GetBody()) -
                      VelocityOf(contact->GetFixtureA()->GetBody());
    index_.emplace(key, slot);
}

// Removes one shape contact. A reported record stays live with an empty list, which is how Deliver
// knows an Exit is due; one that began and ended between two deliveries vanishes without calls.
void ContactTracker::Untouch(b2Contact* contact) {
    auto it = index_.find(KeyOf(contact));
    if (it == index_.end()) return;
    std::uint32_t slot = it->second;
    Pair& p = pairs_[slot];
    // The last contact fills the hole, so removal is cheap but the order of contacts can change.
    auto c = std::find(p.contacts.begin(), p.contacts.end(), contact);
    if (c == p.contacts.end()) return;
    *c = p.contacts.back();
    p.contacts.pop_back();
    // Never announced: nothing owed.
    if (p.contacts.empty() && !p.reported) Erase(slot);
}

// Rebuilds the key from the record, as there may be no contact left to take it from. This has to
// happen before a and b are nulled. The slot goes to free_ and pairs_ never shrinks, so other slot
// numbers stay good.
void ContactTracker::Erase(std::uint32_t slot) {
    Pair& p = pairs_[slot];
    const Collider2D* lo = p.a;
    const Collider2D* hi = p.b;
    if (std::less<const Collider2D*>()(hi, lo)) std::swap(lo, hi);
    index_.erase(Key{lo, hi, p.trigger});
    p.live = false;
    p.reported = false;
    p.contacts.clear();
    p.a = p.b = nullptr;
    free_.push_back(slot);
}

// Needs a record that is not erased yet and both colliders alive. The velocity is the one at this
// moment, not enterVelocity.
ContactTracker::Exit ContactTracker::MakeExit(const Pair& p) const {
    Exit e;
    e.a = p.a;
    e.b = p.b;
    e.bodyObjectA = BodyObjectAbove(*p.a);
    e.bodyObjectB = BodyObjectAbove(*p.b);
    e.trigger = p.trigger;
    e.velocityOfBRelativeToA = VelocityOf(p.b->body_) - VelocityOf(p.a->body_);
    return e;
}

void ContactTracker::Deliver() {
    due_.clear();
    for (std::uint32_t slot = 0; slot < pairs_.size(); slot++) {
        Pair& p = pairs_[slot];
        if (!p.live) continue;
        if (p.contacts.empty()) {
            if (p.reported)
                due_.push_back({slot, p.generation, Phase::Exit});
            else
                Erase(slot);
        } else {
            // A record touched before step 1 and released during step 3 gets Enter after step 1,
            // Stay after step 2 and Exit after step 3.
            due_.push_back({slot, p.generation, p.reported ? Phase::Stay : Phase::Enter});
        }
    }
    // Index loop: the calls may add pairs (never to due_) but not reorder it.
    for (size_t i = 0; i < due_.size(); i++) {
        Due d = due_[i];
        // An earlier call in this loop may have made Forget drop the record, and the slot may
        // already hold another pair.
        if (!Valid(d.slot, d.generation)) continue;
        Pair& p = pairs_[d.slot];
        // The data is copied out and the slot freed before the calls, so component code already
        // sees the pair as apart and the copy does not depend on pairs_.
        if (d.phase == Phase::Exit) {
            Exit e = MakeExit(p);
            Erase(d.slot);
            DeliverExit(e);
            continue;
        }
        // Set before the calls: if an Enter call removes one of the colliders, Forget then sees
        // that an exit is owed.
        if (d.phase == Phase::Enter) p.reported = true;
        DeliverPair(d.slot, d.generation, d.phase);
    }
}

void ContactTracker::DeliverPair(std::uint32_t slot, std::uint32_t generation, Phase phase) {
    auto valid = [&] { return Valid(slot, generation); };
    for (int side = 0; side < 2; side++) {
        if (!valid()) return;
        // Fetched again for each side, because a call on the first side can add pairs and
        // reallocate pairs_.
        const Pair& p = pairs_[slot];
        Collider2D* self = side == 0 ? p.a : p.b;
        Collider2D* other = side == 0 ? p.b : p.a;
        GameObject& selfObject = self->gameObject();
        GameObject* bodyObject = BodyObjectAbove(*self);
        if (p.trigger) {
            auto call = [&](Component& c) {
                if (phase == Phase::Enter)
                    c.OnTriggerEnter2D(*other);
                else
                    c.OnTriggerStay2D(*other);
            };
            if (!CallEach(selfObject, call, valid)) return;
            if (bodyObject && !CallEach(*bodyObject, call, valid)) return;
            continue;
        }
        Collision2D& col = scratch_;
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->attached_;
        col.otherRigidbody = self->attached_;
        // The value is the other collider's velocity minus the receiver's. With a moving at (1, 0)
        // and b at (-2, 0), a is told (-3, 0) and b (3, 0).
        if (phase == Phase::Enter)
            col.relativeVelocity = side == 0 ? p.enterVelocity : -p.enterVelocity;
        else
            col.relativeVelocity = VelocityOf(other->body_) - VelocityOf(self->body_);
        // Slot and generation let GatherPoints find the contacts on request, so the points need
        // not be collected for every call.
        col.tracker_ = this;
        col.slot_ = slot;
        col.generation_ = generation;
        col.gathered_ = false;
        col.points_.clear();
        auto call = [&](Component& c) {
            if (phase == Phase::Enter)
                c.OnCollisionEnter2D(col);
            else
                c.OnCollisionStay2D(col);
        };
        bool goOn = CallEach(selfObject, call, valid) &&
                    (!bodyObject || CallEach(*bodyObject, call, valid));
        // scratch_ outlives the calls, so its link to the record is cut even when delivery stopped
        // early; goOn is tested only after that.
        col.tracker_ = nullptr;
        col.gathered_ = true;
        if (!goOn) return;
    }
}

// Takes the exit data while the collider is still whole, then erases the record. Pairs that were
// never announced yield no exit, and a later Untouch for their contacts finds no key and does
// nothing.
std::vector<ContactTracker::Exit> ContactTracker::Forget(const Collider2D& collider) {
    std::vector<Exit> exits;
    for (std::uint32_t slot = 0; slot < pairs_.size(); slot++) {
        const Pair& p = pairs_[slot];
        if (!p.live || (p.a != &collider && p.b != &collider)) continue;
        if (p.reported) exits.push_back(MakeExit(p));
        Erase(slot);
    }
    return exits;
}

void ContactTracker::DeliverExits(const std::vector<Exit>& exits) {
    for (const Exit& e : exits)
        DeliverExit(e);
}

// Validity rests on the two collider references instead of a slot, since the record is gone. If a
// call destroys either collider, the remaining calls of both sides are dropped.
void ContactTracker::DeliverExit(const Exit& exit) {
    auto valid = [&] { return exit.a && exit.b; };
    for (int side = 0; side < 2; side++) {
        if (!valid()) return;
        Collider2D* self = side == 0 ? exit.a.get() : exit.b.get();
        Collider2D* other = side == 0 ? exit.b.get() : exit.a.get();
        GameObject* bodyObject = side == 0 ? exit.bodyObjectA.get() : exit.bodyObjectB.get();
        if (exit.trigger) {
            auto call = [&](Component& c) { c.OnTriggerExit2D(*other); };
            if (!CallEach(self->gameObject(), call, valid)) return;
            if (bodyObject && !CallEach(*bodyObject, call, valid)) return;
            continue;
        }
        // A local object rather than scratch_, so exits delivered from inside an Enter or Stay
        // call leave that call's collision untouched.
        Collision2D col;
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->attached_;
        col.otherRigidbody = self->attached_;
        col.relativeVelocity =
            side == 0 ? exit.velocityOfBRelativeToA : -exit.velocityOfBRelativeToA;
        auto call = [&](Component& c) { c.OnCollisionExit2D(col); };
        if (!CallEach(self->gameObject(), call, valid)) return;
        if (bodyObject && !CallEach(*bodyObject, call, valid)) return;
    }
}

bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    const Collider2D* lo = &a;
    const Collider2D* hi = &b;
    if (std::less<const Collider2D*>()(hi, lo)) std::swap(lo, hi);
    for (bool trigger : {false, true}) {
        auto it = index_.find(Key{lo, hi, trigger});
        // A record with no contacts is only waiting for its Exit and does not count as touching.
        if (it != index_.end() && !pairs_[it->second].contacts.empty()) return true;
    }
    return false;
}

bool ContactTracker::IsTouchingLayers(const Collider2D& c, std::uint32_t layerMask) const {
    for (const Pair& p : pairs_) {
        if (!p.live || p.contacts.empty() || (p.a != &c && p.b != &c)) continue;
        const Collider2D* other = p.a == &c ? p.b : p.a;
        if (LayerMask::Contains(layerMask, other->gameObject().layer())) return true;
    }
    return false;
}

int ContactTracker::touchingPairCount() const {
    return static_cast<int>(std::count_if(
        pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.live && !p.contacts.empty(); }));
}

void ContactTracker::GatherPoints(std::uint32_t slot, std::uint32_t generation,
                                  const Collider2D* receiver,
                                  std::vector<ContactPoint2D>& out) const {
    // A collision whose record has ended adds nothing; otherwise points are appended and out is
    // not cleared.
    if (!Valid(slot, generation)) return;
    for (b2Contact* contact : pairs_[slot].contacts) {
        const b2Manifold* m = contact->GetManifold();
        // With no points GetWorldManifold leaves wm unset, so it must not be read.
        if (m->pointCount == 0) continue;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Box2D's normal points from shape A to shape B; the receiver wants it pointing at itself.
        bool receiverIsA = ColliderOf(contact->GetFixtureA()) == receiver;
        glm::vec2 normal = receiverIsA ? glm::vec2(-wm.normal.x, -wm.normal.y)
                                       : glm::vec2(wm.normal.x, wm.normal.y);
        for (int i = 0; i < m->pointCount; i++) {
            ContactPoint2D cp;
            cp.point = {wm.points[i].x, wm.points[i].y};
            cp.normal = normal;
            cp.separation = wm.separations[i];
            cp.normalImpulse = m->points[i].normalImpulse;
            cp.tangentImpulse = m->points[i].tangentImpulse;
            out.push_back(cp);
        }
    }
}

}  // namespace engine
