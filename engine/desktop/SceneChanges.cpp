#include "engine/desktop/SceneChanges.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Frustum.h"

namespace engine {
namespace {

bool sameBounds(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

std::optional<Bounds> overlapOf(const Bounds& a, const Bounds& b) {
    const Vec3 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return std::nullopt;
    return Bounds::fromMinMax(lo, hi);
}

} // namespace

PixelRect SceneChanges::screenRect(const Bounds& bounds, const CameraView& view) {
    const PixelRect viewport{view.x, view.y, view.x + view.width, view.y + view.height};
    if (!Frustum(view.viewProjection).intersects(bounds)) return {};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p =
            bounds.center + bounds.extents * Vec3{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                                  corner & 4 ? 1.0f : -1.0f};
        const Vec4 clip = view.viewProjection * Vec4(p, 1.0f);
        if (clip.w <= 1e-4f) return viewport;
        const Vec2 ndc = Vec2(clip) / clip.w;
        const Vec2 px{static_cast<float>(view.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(view.width),
                      static_cast<float>(view.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(view.height)};
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    // Past the viewport's sides is as good as its edge (and keeps the numbers in range).
    lo = glm::clamp(lo, Vec2(viewport.x0 - 4, viewport.y0 - 4), Vec2(viewport.x1 + 4, viewport.y1 + 4));
    hi = glm::clamp(hi, Vec2(viewport.x0 - 4, viewport.y0 - 4), Vec2(viewport.x1 + 4, viewport.y1 + 4));
    // Two pixels for rounding and the rasteriser's edge rules.
    const PixelRect r{static_cast<int>(std::floor(lo.x)) - 2, static_cast<int>(std::floor(lo.y)) - 2,
                      static_cast<int>(std::ceil(hi.x)) + 2, static_cast<int>(std::ceil(hi.y)) + 2};
    return r.clippedTo(viewport);
}

void SceneChanges::addShadow(const Bounds& caster, const Vec3& sun, float length,
                             const std::vector<SceneItemLook>& items, const CameraView& view,
                             PixelRegion& into) const {
    const PixelRect viewport{view.x, view.y, view.x + view.width, view.y + view.height};
    const Vec3 lo = caster.min(), hi = caster.max();
    // The shadow falls only on other renderers: for each, the stretch of the sun's ray along
    // which the caster's box, carried down the ray, overlaps it, and the box swept over that
    // stretch alone.
    for (const SceneItemLook& receiver : items) {
        const Vec3 rlo = receiver.bounds.min(), rhi = receiver.bounds.max();
        float t0 = 0, t1 = length;
        for (int axis = 0; axis < 3 && t0 <= t1; ++axis) {
            const float d = sun[axis];
            if (std::abs(d) < 1e-6f) {
                if (hi[axis] < rlo[axis] || lo[axis] > rhi[axis]) t1 = -1;
                continue;
            }
            // lo + t d <= rhi and hi + t d >= rlo
            const float a = (rlo[axis] - hi[axis]) / d, b = (rhi[axis] - lo[axis]) / d;
            t0 = std::max(t0, std::min(a, b));
            t1 = std::min(t1, std::max(a, b));
        }
        if (t0 > t1) continue;
        const Bounds swept = Bounds::fromMinMax(glm::min(lo + sun * t0, lo + sun * t1),
                                                glm::max(hi + sun * t0, hi + sun * t1));
        if (const std::optional<Bounds> shaded = overlapOf(swept, receiver.bounds))
            into.add(screenRect(*shaded, view), viewport);
    }
}

bool SceneChanges::compare(const std::vector<SceneItemLook>& items, std::uint64_t global,
                           const CameraView* seen, const Vec3* sunForward, std::int64_t limit,
                           PixelRegion& into) {
    bool comparable = seen && known_ && global == global_;
    const CameraView& view = seen ? *seen : CameraView{};
    const PixelRect viewport{view.x, view.y, view.x + view.width, view.y + view.height};
    // A shadow reaches no further than across the whole scene.
    float length = 0;
    if (comparable && sunForward && !items.empty()) {
        Bounds all = items.front().bounds;
        for (const SceneItemLook& item : items) {
            all.encapsulate(item.bounds.min());
            all.encapsulate(item.bounds.max());
        }
        length = glm::length(all.size());
    }
    const Vec3 sun = sunForward ? glm::normalize(*sunForward) : Vec3{0, -1, 0};
    auto changed = [&](const Bounds& bounds, bool caster) {
        into.add(screenRect(bounds, view), viewport);
        if (sunForward && caster) addShadow(bounds, sun, length, items, view, into);
    };
    if (comparable) {
        for (auto& [key, record] : last_)
            record.seen = false;
        for (const SceneItemLook& item : items) {
            if (into.area() > limit) break;
            auto it = last_.find(item.key);
            if (it == last_.end()) {
                changed(item.bounds, item.caster);
                continue;
            }
            Record& was = it->second;
            was.seen = true;
            if (was.look == item.look && was.caster == item.caster && sameBounds(was.bounds, item.bounds))
                continue;
            changed(was.bounds, was.caster);
            changed(item.bounds, item.caster);
        }
        for (const auto& [key, record] : last_)
            if (!record.seen && into.area() <= limit) changed(record.bounds, record.caster);
        comparable = into.area() <= limit;
    }
    last_.clear();
    for (const SceneItemLook& item : items)
        last_[item.key] = {item.look, item.bounds, item.caster, false};
    global_ = global;
    known_ = true;
    return comparable;
}

} // namespace engine
