/*
 * Keeps each object's local position, rotation and scale, and derives world values from them
 * through the parent chain. Setters store local values and mark the subtree dirty;
 * localToWorldMatrix rebuilds the cached matrix on the next read. World setters convert into the
 * parent's space and then use the local setters. Parent pointers and child lists mirror each
 * other, so both must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace tw {

void Transform::MarkDirty() {
    // This shortcut holds because localToWorldMatrix cleans the ancestors before the transform
    // itself, so a clean transform never sits below a dirty one.
    if (m_dirty) return;  // children of a dirty transform are dirty already
    m_dirty = true;
    for (Transform* child : m_children) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& position) {
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    m_localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    m_localScale = scale;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (m_dirty) {
        // Applied right to left: scale, rotation, translation. With scale 2, no rotation and
        // position (5,0,0), the local point (1,0,0) lands at (7,0,0). The cache is mutable, so
        // even this const read may write to the transform and its ancestors.
        Matrix4 local = glm::translate(Matrix4{1.0f}, m_localPosition) * glm::mat4_cast(m_localRotation) *
                        glm::scale(Matrix4{1.0f}, m_localScale);
        m_localToWorld = m_parent ? m_parent->localToWorldMatrix() * local : local;
        m_dirty = false;
    }
    return m_localToWorld;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    Quaternion result = m_localRotation;
    // Built from the quaternions, not from the matrix, so scale cannot distort the result.
    for (const Transform* p = m_parent; p; p = p->m_parent) result = p->m_localRotation * result;
    return glm::normalize(result);
}

Vector3 Transform::lossyScale() const {
    Vector3 result = m_localScale;
    // Multiplies per axis and ignores rotation, so the result is only approximate when a rotated
    // child sits under a parent with uneven scale.
    for (const Transform* p = m_parent; p; p = p->m_parent) result *= p->m_localScale;
    return result;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so multiplying by the parent's inverse on the left
    // leaves the local part.
    SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::forward() const { return rotation() * Vector3{0, 0, 1}; }
Vector3 Transform::right() const { return rotation() * Vector3{1, 0, 0}; }
Vector3 Transform::up() const { return rotation() * Vector3{0, 1, 0}; }

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(const Vector3& degrees) { SetLocalRotation(m_localRotation * QuaternionFromEuler(degrees)); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

// Only unlinks the two sides. The cached matrix is not marked dirty here; SetParent does that
// afterwards.
void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, Keep keep) {
    if (parent == m_parent) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
    // The world pose must be read before the parent changes, since it is computed through the old
    // chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    m_dirty = false;  // force MarkDirty to reach the children
    MarkDirty();
    if (keep == Keep::WorldPose) {
        // For example, world scale 2 under a parent of world scale 4 gives local scale 0.5.
        m_localScale = parent ? worldScale / parent->lossyScale() : worldScale;
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    m_gameObject->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C, and index
    // 9 is clamped to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        // The first child with the name is taken and there is no backtracking: if two children are
        // called "Arm" and only the second has a "Hand", "Arm/Hand" gives nullptr.
        for (const Transform* child : current->m_children) {
            if (child->m_gameObject->name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : m_children) {
        if (child->m_gameObject->name() == name) return child;
        // A match deep inside an earlier child wins over a direct child that comes later.
        if (Transform* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* current = this;
    while (current->m_parent) current = current->m_parent;
    return *current;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so a transform counts as a child of itself.
    for (const Transform* p = this; p; p = p->m_parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

}  // namespace tw
