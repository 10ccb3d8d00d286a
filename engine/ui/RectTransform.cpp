/*
 * Turns anchors, pivot and size into a frame inside the parent's, and keeps the anchored position
 * and the transform's local position in step both ways. placed_ holds the local position last
 * recorded here, so a difference from it is read as a direct move. placeIn computes a frame
 * without storing anything, while commit folds such a move in and writes the resulting position
 * back to the transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/ui/UiService.h"

namespace engine {
namespace {
Vec2 localXY(const Transform& t) {
    return {t.localPosition().x, t.localPosition().y};
}
} // namespace

RectTransform::RectTransform(const RectTransformDesc& d)
    : anchorMin_(d.anchorMin), anchorMax_(d.anchorMax), pivot_(d.pivot), sizeDelta_(d.sizeDelta),
      anchoredPosition_(d.anchoredPosition) {}

// Takes the current local position as the baseline, so writes made before this do not count as
// moves.
void RectTransform::awake() {
    placed_ = localXY(transform());
    placedKnown_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
    // A write to the local position moved the pivot by the difference; the anchors stayed.
    if (!placedKnown_) return anchoredPosition_;
    // With a stored offset of (10, 0) and placed_ at (60, 50), a transform now at (65, 50) gives
    // (15, 0).
    return anchoredPosition_ + (localXY(transform()) - placed_);
}

void RectTransform::absorbTransformWrite() {
    // Must come before placed_ is refreshed, or the difference would be zero and the direct move
    // lost.
    anchoredPosition_ = anchoredPosition();
    if (placedKnown_) placed_ = localXY(transform());
}

void RectTransform::setAnchorMin(Vec2 v) {
    setAnchors(v, anchorMax_);
}
void RectTransform::setAnchorMax(Vec2 v) {
    setAnchors(anchorMin_, v);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    absorbTransformWrite();
    anchorMin_ = min;
    anchorMax_ = max;
    layoutChanged();
}

void RectTransform::setPivot(Vec2 v) {
    absorbTransformWrite();
    pivot_ = v;
    layoutChanged();
}

void RectTransform::setSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    layoutChanged();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    const Vec2 before = anchoredPosition();
    anchoredPosition_ = v;
    if (placedKnown_) {
        // The anchors did not move, so the pivot moves by the same amount: the transform can
        // follow at once instead of at the next layout pass.
        const Vec3 local = transform().localPosition();
        // placed_ and the transform get the same value, so anchoredPosition() then returns v. From
        // a local x of 65 and an offset of 15, setting 20 moves x to 70.
        placed_ = localXY(transform()) + (v - before);
        transform().setLocalPosition({placed_.x, placed_.y, local.z});
    }
    layoutChanged();
}

Vec2 RectTransform::anchorReference(const UiRect& p) const {
    Vec2 lo = p.min + anchorMin_ * p.size();
    Vec2 hi = p.min + anchorMax_ * p.size();
    // The pivot picks a point between the two anchors: with anchors 0 and 1 across a parent from
    // -100 to 100, a pivot of 0.25 gives -50.
    return lo + (hi - lo) * pivot_;
}

UiFrame RectTransform::placeIn(const UiFrame& parent) const {
    const UiRect& p = parent.rect;
    const Vec2 anchoredSpan = (anchorMax_ - anchorMin_) * p.size();
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give a width of 180.
    const Vec2 size = anchoredSpan + sizeDelta_;
    const Vec2 local = anchorReference(p) + anchoredPosition();
    const Vec3& s = transform().localScale();

    UiFrame f;
    // Measured from the element's own pivot, which is (0, 0) here: a size of 100 with pivot 0.5
    // runs from -50 to 50.
    f.rect = {-pivot_ * size, (Vec2{1, 1} - pivot_) * size};
    f.origin = parent.toScreen(local);
    f.scale = parent.scale * Vec2{s.x, s.y};
    // Most elements are not turned; the Euler conversion is the dearest step of a layout.
    const Quat& q = transform().localRotation();
    const bool turned = q.x != 0 || q.y != 0 || q.z != 0;
    f.rotation = parent.rotation + (turned ? math::wrapAngle180(transform().localEulerAngles().z) : 0.0f);
    return f;
}

void RectTransform::commit(const UiFrame& parent) {
    // Folds in a direct move while placed_ still holds the old position; the assignment below
    // erases the difference.
    anchoredPosition_ = anchoredPosition();
    const Vec2 wanted = anchorReference(parent.rect) + anchoredPosition_;
    const Vec3 local = transform().localPosition();
    // Writes only on a real change, and keeps the transform's own z.
    if (local.x != wanted.x || local.y != wanted.y)
        transform().setLocalPosition({wanted.x, wanted.y, local.z});
    placed_ = wanted;
    placedKnown_ = true;
}

UiFrame RectTransform::frame() const {
    auto* ui = host().findService<UiService>();
    if (!ui) return {};
    return ui->frameOf(object()).value_or(UiFrame{});
}

} // namespace engine
