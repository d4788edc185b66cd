#pragma once
// The 2D transform of a game object: local position, rotation (degrees, counter-clockwise) and
// scale relative to the parent, the parent and the ordered children.
//
// World values are derived from the chain of parents and cached until something in the chain
// changes. Rotation composes by addition; a parent whose scale flips one axis (x * y < 0)
// mirrors its children's rotation, as a flipped sprite expects. Re-parenting keeps the world
// position, rotation and scale by default.
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    glm::vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    glm::vec2 localScale() const { return localScale_; }
    void SetLocalPosition(glm::vec2 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(glm::vec2 s);

    glm::vec2 position() const;
    float rotation() const;
    // The product of the scales up the chain (ignores rotation, as a lossy scale does).
    glm::vec2 lossyScale() const;
    void SetPosition(glm::vec2 world);
    void SetRotation(float worldDegrees);
    void Translate(glm::vec2 worldDelta) { SetPosition(position() + worldDelta); }

    // Local-to-world matrix (2D affine, column-major, as glm lays it out).
    const glm::mat3& localToWorld() const;
    glm::vec2 TransformPoint(glm::vec2 local) const;
    glm::vec2 InverseTransformPoint(glm::vec2 world) const;
    glm::vec2 right() const;  // world direction of the local +x axis (unit length)
    glm::vec2 up() const;     // world direction of the local +y axis (unit length)

    Transform* parent() const { return parent_; }
    // With worldPositionStays the world position, rotation and scale are kept; else the local
    // values are kept. A parent that is this transform or one of its descendants is refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(i); }
    Transform* Find(std::string_view childName) const;  // direct children by name
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Increases whenever this transform's world pose may have changed (own or an ancestor's
    // change). Systems that mirror transforms (physics) compare it with what they saw last.
    unsigned worldVersion() const;

private:
    friend class World;
    friend class GameObject;
    void MarkDirty();
    void MarkDirtyTree(unsigned version);
    void DetachFromParent();
    // Detaches each of these from its parent, in one pass over each parent's children (many
    // siblings leaving at once cost what their parents' child lists hold, not its square).
    static void DetachAll(const std::vector<Transform*>& leaving);
    float RotationSign() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec2 localPosition_{0.0f, 0.0f};
    float localRotation_ = 0.0f;
    glm::vec2 localScale_{1.0f, 1.0f};

    mutable glm::mat3 world_{1.0f};
    mutable bool dirty_ = true;
    bool leaving_ = false;  // marked by DetachAll
    unsigned version_ = 1;
    static inline unsigned versionCounter_ = 1;
};

}  // namespace engine
