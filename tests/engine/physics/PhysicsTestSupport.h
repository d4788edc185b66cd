/*
 * Builds small scenes in a World and advances them by one fixed physics step per frame, so that a
 * test can reason in frame numbers. The builders create an object, place it, add its components
 * and hand back a reference for further setup. A ContactLog added to such an object turns the
 * contact callbacks into a list of Call entries stamped with the current frame, which Count and
 * Pattern read back. It knows nothing of calls made before it was added, so add it before the
 * steps that matter.
 */
#pragma once
// Small builders and a contact-call recorder for the physics tests.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace physics_test {

using namespace engine;

constexpr double kStep = 0.02;  // one fixed step per frame

struct Call {
    std::int64_t frame;
    std::string kind;   // "CollisionEnter", "TriggerStay", ...
    std::string other;  // the other collider's object
    // Empty for trigger calls, which carry no contact points.
    std::vector<ContactPoint2D> points;
};

// Records every contact call its object receives.
class ContactLog : public Component {
public:
    std::vector<Call> calls;

    // The whole kind must match, so "CollisionEnter" does not count trigger enters; each
    // comparison adds 0 or 1.
    int Count(const std::string& kind) const {
        int n = 0;
        for (const Call& c : calls)
            n += c.kind == kind;
        return n;
    }
    // The kinds in order, one letter per call: E(nter) S(tay) X (exit); collisions upper case,
    // triggers lower case.
    std::string Pattern() const {
        std::string s;
        for (const Call& c : calls) {
            char k = c.kind.find("Enter") != std::string::npos  ? 'E'
                     : c.kind.find("Stay") != std::string::npos ? 'S'
                                                                : 'X';
            // rfind with position 0 can match only at the start, so it tests for the prefix
            // "Trigger". The subtraction moves the letter to lower case: 'S' - 'A' + 'a' is 's'.
            s += c.kind.rfind("Trigger", 0) == 0 ? static_cast<char>(k - 'A' + 'a') : k;
        }
        return s;
    }

    void OnCollisionEnter2D(const Collision2D& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter2D(Collider2D& o) override { AddTrigger("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D& o) override { AddTrigger("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D& o) override { AddTrigger("TriggerExit", o); }

private:
    void Add(const char* kind, const Collision2D& c) {
        // The name is stored as a string and not as a pointer to the object, so the entry can
        // still be read after the other object has been destroyed.
        calls.push_back({Time::frameCount(), kind, c.gameObject().name(), c.contacts()});
    }
    void AddTrigger(const char* kind, Collider2D& o) {
        calls.push_back({Time::frameCount(), kind, o.gameObject().name(), {}});
    }
};

inline GameObject& Box(World& w, const std::string& name, glm::vec2 pos, glm::vec2 size,
                       RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject& o = w.CreateObject(name);
    o.transform().SetPosition(pos);
    o.AddComponent<Rigidbody2D>().SetBodyType(type);
    o.AddComponent<BoxCollider2D>(size);
    return o;
}

// A static box without a body of its own.
inline GameObject& StaticBox(World& w, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    GameObject& o = w.CreateObject(name);
    o.transform().SetPosition(pos);
    o.AddComponent<BoxCollider2D>(size);
    return o;
}

inline GameObject& Ball(World& w, const std::string& name, glm::vec2 pos, float radius) {
    GameObject& o = w.CreateObject(name);
    o.transform().SetPosition(pos);
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>(radius);
    return o;
}

// With kStep at 0.02, 50 steps make one simulated second.
inline void Steps(World& w, int n) {
    for (int i = 0; i < n; i++)
        w.Frame(kStep);
}

}  // namespace physics_test
