/*
 * Holds a 2D pose relative to a parent and derives the world pose from it on demand. Setters
 * change local values and mark the whole subtree dirty; localToWorld rebuilds a matrix only when
 * it is next read. World setters convert through the parent and end in the local ones. Parent and
 * child links are changed on both sides together, which the upward and downward walks rely on.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Scales first, then rotates, then moves. With p (3, 0), 90 degrees and s (2, 1), the point (1, 0)
// becomes (2, 0), then (0, 2), then (3, 2).
glm::mat3 Trs(glm::vec2 p, float degrees, glm::vec2 s) {
    float r = glm::radians(degrees);
    float c = std::cos(r), sn = std::sin(r);
    // Columns: x axis, y axis, translation.
    return glm::mat3(c * s.x, sn * s.x, 0.0f, -sn * s.y, c * s.y, 0.0f, p.x, p.y, 1.0f);
}

}  // namespace

void Transform::SetLocalPosition(glm::vec2 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec2 s) {
    localScale_ = s;
    MarkDirty();
}

// The parent brings its own matrix up to date first. A clean cache can be returned as it is
// because a change in an ancestor marks its descendants dirty too.
const glm::mat3& Transform::localToWorld() const {
    if (dirty_) {
        glm::mat3 local = Trs(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec2 Transform::position() const {
    const glm::mat3& m = localToWorld();
    return {m[2][0], m[2][1]};
}

float Transform::RotationSign() const {
    // Mirrored chains turn the other way.
    glm::vec2 s = parent_ ? parent_->lossyScale() : glm::vec2(1.0f);
    return s.x * s.y < 0.0f ? -1.0f : 1.0f;
}

float Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() + RotationSign() * localRotation_;
}

// Multiplies the scales per axis along the chain and takes no account of rotations between them.
glm::vec2 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(glm::vec2 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// Undoes rotation(): the sign is 1 or -1, so multiplying by it also divides by it. Under a
// mirrored parent turned 20 degrees, a world angle of 50 gives local -30, and 20 + 30 reads back
// as 50.
void Transform::SetRotation(float worldDegrees) {
    if (!parent_) {
        SetLocalRotation(worldDegrees);
        return;
    }
    SetLocalRotation((worldDegrees - parent_->rotation()) * RotationSign());
}

glm::vec2 Transform::TransformPoint(glm::vec2 local) const {
    glm::vec3 w = localToWorld() * glm::vec3(local, 1.0f);
    return {w.x, w.y};
}

// Needs a non-zero scale on both axes all along the chain, or the matrix has no inverse.
glm::vec2 Transform::InverseTransformPoint(glm::vec2 world) const {
    glm::vec3 l = glm::inverse(localToWorld()) * glm::vec3(world, 1.0f);
    return {l.x, l.y};
}

glm::vec2 Transform::right() const {
    float r = glm::radians(rotation());
    return {std::cos(r), std::sin(r)};
}

glm::vec2 Transform::up() const {
    float r = glm::radians(rotation());
    return {-std::sin(r), std::cos(r)};
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    // Refuses a parent from its own subtree, itself included, since the loop would make the upward
    // walks endless.
    if (parent && parent->IsChildOf(*this)) return false;
    // The world pose must be read before detaching, while the old parent still contributes to it.
    glm::vec2 pos = position();
    float rot = rotation();
    glm::vec2 scale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        glm::vec2 ps = parent_ ? parent_->lossyScale() : glm::vec2(1.0f);
        // A world scale of 4 under a parent scale of 2 gives local 2. Where the parent's scale is
        // 0 the division is skipped and the world value is taken over.
        localScale_ = {ps.x != 0.0f ? scale.x / ps.x : scale.x,
                       ps.y != 0.0f ? scale.y / ps.y : scale.y};
        MarkDirty();
        SetRotation(rot);
        SetPosition(pos);
    }
    // Also covers the case where the local values were kept, in which the world pose follows the
    // new parent.
    MarkDirty();
    owner_->OnParentChanged();
    return true;
}

// Keeps the local values and does not mark the cache dirty; SetParent does that afterwards.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

// Flags all the leaving transforms first, so each parent's list is filtered in one pass however
// many of its children go: 100 siblings cost one sweep, not 100.
void Transform::DetachAll(const std::vector<Transform*>& leaving) {
    for (Transform* t : leaving)
        if (t->parent_) t->leaving_ = true;
    for (Transform* t : leaving) {
        Transform* parent = t->parent_;
        if (!parent || !t->leaving_) continue;  // (its parent's list was cleaned already)
        std::erase_if(parent->children_, [](Transform* c) {
            if (!c->leaving_) return false;
            c->parent_ = nullptr;
            c->leaving_ = false;
            return true;
        });
    }
}

// Looks at direct children only and returns the first match.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions after this item was taken out: moving A to 2 in A, B, C gives B,
    // C, A. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

unsigned Transform::worldVersion() const {
    return version_;
}

// The whole subtree gets one new number, so a reader that kept an earlier worldVersion can tell
// that the pose may have changed.
void Transform::MarkDirty() {
    MarkDirtyTree(++versionCounter_);
}

void Transform::MarkDirtyTree(unsigned version) {
    dirty_ = true;
    version_ = version;
    // Goes on below nodes that are already dirty, because their version must advance as well.
    for (Transform* c : children_)
        c->MarkDirtyTree(version);
}

}  // namespace engine
