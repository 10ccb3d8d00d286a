/*
 * Keeps a queue of timed positions, oldest at the front, from which width, colour and bounds are
 * worked out. Each recording drops expired points, removes the provisional head, then adds the
 * current position as a laid point or a new head. Enabling and disabling add and remove the trail
 * in the shared renderer list.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/render/Renderers.h"

namespace engine {

TrailRenderer::TrailRenderer(const TrailRendererDesc& d)
    : time_(std::max(d.time, 0.0f)), startWidth_(std::max(d.startWidth, 0.0f)), endWidth_(std::max(d.endWidth, 0.0f)),
      startColor_(d.startColor), endColor_(d.endColor), minVertexDistance_(std::max(d.minVertexDistance, 0.0f)),
      emitting_(d.emitting) {
    if (d.material) setSharedMaterial(d.material);
}

float TrailRenderer::fraction(float age) const {
    // With a zero lifetime every age counts as the end, which also avoids dividing by zero.
    return time_ > 0 ? std::clamp(age / time_, 0.0f, 1.0f) : 1.0f;
}

float TrailRenderer::widthAt(float age) const {
    const float t = fraction(age);
    return startWidth_ + (endWidth_ - startWidth_) * t;
}

Color TrailRenderer::colorAt(float age) const {
    return Color::lerp(startColor_, endColor_, fraction(age));
}

void TrailRenderer::record(float now) {
    while (!points_.empty() && now - points_.front().time > time_)
        points_.pop_front();
    // clear() empties the queue but leaves this flag set; without the reset the pop below could
    // run on an empty queue.
    if (points_.empty()) headIsMoving_ = false;
    if (!emitting_) {
        headIsMoving_ = false;
        return;
    }
    // Last frame's head gives way to where the object is now.
    if (headIsMoving_) points_.pop_back();
    headIsMoving_ = false;
    const Vec3 here = transform().position();
    // Measured from the last laid point, as the head is already gone. At a distance of 0.1 and
    // steps of 0.04, the points at 0.04 and 0.08 are replaced and the one at 0.12 stays.
    const bool farEnough = points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance_;
    points_.push_back({here, now});
    // Too close to the last laid point: this one only follows the object until it has moved enough.
    headIsMoving_ = !farEnough;
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Renderer::bounds();
    Bounds b{points_.front().position, {0, 0, 0}};
    for (const TrailPoint& p : points_)
        b.encapsulate(p.position);
    // Points lie on the ribbon's centre line, so half the wider end covers its edges.
    const float pad = std::max(startWidth_, endWidth_) * 0.5f;
    b.extents += Vec3(pad);
    return b;
}

void TrailRenderer::onEnable() {
    host().service<Renderers>().add(*this);
}

void TrailRenderer::onDisable() {
    if (auto* renderers = host().findService<Renderers>()) renderers->remove(*this);
}

} // namespace engine
