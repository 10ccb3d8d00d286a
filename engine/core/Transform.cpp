/*
 * Keeps a tree of local poses and works out world values on demand by walking the parent links; no
 * world value is stored. World setters convert their argument into the parent's space and go
 * through the local setters, which stamp the change with a process-wide counter. The child lists
 * and parent links describe the same tree from both ends, so setParent updates them together, and
 * it refuses cycles because the upward walks would never end on one.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {
namespace {
// One counter serves all transforms, which makes stamps comparable between them: a larger stamp is
// a later change.
std::uint64_t& globalStamp() {
    static std::uint64_t stamp = 0;
    return stamp;
}
} // namespace

// Counts up before storing, so a stamp of 0 means the transform was never changed.
void Transform::touch() { stamp_ = ++globalStamp(); }

std::uint64_t Transform::lastChangeStamp() { return globalStamp(); }

std::uint64_t Transform::changeStamp() const {
    // The largest stamp on the way to the root wins. With 5 here and 9 on the parent the result is
    // 9, so moving a parent shows in its children without visiting them.
    std::uint64_t s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->stamp_);
    return s;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(const Quat& q) {
    // Normalized because the rest of the code composes and inverts these rotations as unit
    // quaternions.
    localRotation_ = glm::normalize(q);
    touch();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    touch();
}

Mat4 Transform::localToWorldMatrix() const {
    // Read right to left: scale first, then rotate, then move, as transformPoint does step by
    // step.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Each ancestor multiplies from the left, since its rotation applies after those below it.
    // Scale plays no part.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // A product per axis that ignores the rotations in between, so it is only approximate when a
    // rotated child sits under an unevenly scaled parent.
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    // The order does not matter: both conversions depend on the parent alone, not on this
    // transform's other values.
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    // Recursion undoes the root's transform first and this one's last, the reverse of
    // transformPoint. With position 1 and scale 2 on an axis and no rotation, world 5 gives (5 -
    // 1) / 2 = 2. An axis scaled to 0 gives 0 instead of dividing by zero.
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 d = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

Vec3 Transform::transformVector(const Vec3& local) const {
    // The 0 in w drops the translation, leaving rotation and scale.
    return Vec3(localToWorldMatrix() * Vec4(local, 0.0f));
}

Vec3 Transform::inverseTransformVector(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 0.0f));
}

void Transform::translate(const Vec3& delta, Space space) {
    // A Self delta is turned but not scaled, so its length stays in world units.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    Quat r = math::euler(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    Quat r = math::angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat r = math::angleAxis(degrees, axis);
    // Swings the offset from the pivot and turns the object by the same amount. Half a turn about
    // Y around (1,0,0) takes (2,0,0) to the origin.
    setPositionAndRotation(point + r * (position() - point), r * rotation());
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 d = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(d) > 1e-9f) setRotation(math::lookRotation(d, worldUp));
}

// Does not stamp the change; setParent does that once the new link is in place.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return; // would make a cycle
    // The world pose must be read before the links change, as it is computed through the old
    // parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        setPosition(worldPos);
        setRotation(worldRot);
    }
    // Needed even when the local values were kept, because the new parent moves the world pose.
    touch();
    owner_->hierarchyChanged();
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// An empty path gives this transform. Among children of the same name the first is taken, and the
// search does not go back to try the others.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->object().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Counts a transform as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index refers to the list without this transform: moving A to 1 in A, B, C gives B, A, C.
    // Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    touch(); // draw order follows sibling order
}

} // namespace engine
