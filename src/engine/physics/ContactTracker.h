#pragma once
// Keeps the touching collider pairs and delivers the contact calls.
//
// Box2D reports contacts per pair of shapes; a collider may have several shapes (a decomposed
// polygon, an edge chain, a capsule), so the tracker folds them into one record per pair of
// colliders (and kind: trigger or collision). After each physics step, Deliver() calls, for every
// record, Enter (first step touching), Stay (every later step) or Exit (the step after the last
// shape contact ended), on both sides. Contacts that end because a collider leaves the world are
// reported at once by ForgetCollider, while that collider still exists.
//
// Whether a record is entered, stayed or exited is decided for all records before the first call
// of a step, so changes made by the calls themselves (a retype, a teleport, a new body) are seen
// at the next step.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Collision2D.h"
#include "engine/scene/Object.h"

class b2Contact;

namespace engine {

class Collider2D;
class GameObject;

class ContactTracker {
public:
    ContactTracker() = default;
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    // A Box2D contact between two colliders began touching / stopped (or was destroyed).
    void Touch(b2Contact* contact);
    void Untouch(b2Contact* contact);

    // The calls for the step that just ended.
    void Deliver();

    // The collider is leaving the world: forgets its records and returns the exit calls owed.
    // Deliver them with DeliverExits after its shapes are gone.
    struct Exit {
        Ref<Collider2D> a, b;
        Ref<GameObject> bodyObjectA, bodyObjectB;  // rigidbody objects, when above the collider
        bool trigger = false;
        glm::vec2 velocityOfBRelativeToA{0.0f, 0.0f};
    };
    std::vector<Exit> Forget(const Collider2D& collider);
    void DeliverExits(const std::vector<Exit>& exits);

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& c, std::uint32_t layerMask) const;
    int touchingPairCount() const;

    // For Collision2D::contacts(): the points of a record, seen from `receiver`.
    void GatherPoints(std::uint32_t slot, std::uint32_t generation, const Collider2D* receiver,
                      std::vector<ContactPoint2D>& out) const;

private:
    struct Key {
        const Collider2D* lo;
        const Collider2D* hi;
        bool trigger;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool trigger = false;
        bool live = false;
        bool reported = false;  // the enter call went out
        std::uint32_t generation = 0;
        std::vector<b2Contact*> contacts;     // the touching Box2D contacts of the pair
        glm::vec2 enterVelocity{0.0f, 0.0f};  // b's velocity minus a's when the pair began
    };
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    struct Due {
        std::uint32_t slot;
        std::uint32_t generation;
        Phase phase;
    };

    static Key KeyOf(const b2Contact* contact);
    void Erase(std::uint32_t slot);
    Exit MakeExit(const Pair& p) const;
    void DeliverPair(std::uint32_t slot, std::uint32_t generation, Phase phase);
    void DeliverExit(const Exit& exit);
    bool Valid(std::uint32_t slot, std::uint32_t generation) const {
        return slot < pairs_.size() && pairs_[slot].live && pairs_[slot].generation == generation;
    }

    std::vector<Pair> pairs_;
    std::vector<std::uint32_t> free_;
    std::unordered_map<Key, std::uint32_t, KeyHash> index_;
    std::vector<Due> due_;
    Collision2D scratch_;
    std::uint32_t nextGeneration_ = 1;
};

}  // namespace engine
