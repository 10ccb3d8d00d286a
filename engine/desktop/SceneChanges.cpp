/*
 * Finds which parts of the screen changed since the last call, by comparing each item's look,
 * bounds and caster flag with those remembered under the same key. A difference adds the item's
 * screen rectangle and, for a caster under a sun, the places where its shadow meets other items.
 * The new list then replaces the remembered one, whatever the result.
 */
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
    // Boxes that only touch still count, giving a flat overlap.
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
        // A corner at or behind the camera has no usable projection, so the whole viewport is
        // taken instead.
        if (clip.w <= 1e-4f) return viewport;
        const Vec2 ndc = Vec2(clip) / clip.w;
        // From -1..1 to window pixels: with view.x 0 and a width of 800, ndc.x 0.5 lands at 600.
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
        // t is the distance along the sun's direction, which compare() passes normalised. Each
        // axis narrows the range in which the boxes overlap.
        float t0 = 0, t1 = length;
        for (int axis = 0; axis < 3 && t0 <= t1; ++axis) {
            const float d = sun[axis];
            if (std::abs(d) < 1e-6f) {
                // The box does not move along this axis, so if it is apart from the receiver here
                // it stays apart. A t1 of -1 ends the loop and fails the test below.
                if (hi[axis] < rlo[axis] || lo[axis] > rhi[axis]) t1 = -1;
                continue;
            }
            // lo + t d <= rhi and hi + t d >= rlo
            const float a = (rlo[axis] - hi[axis]) / d, b = (rhi[axis] - lo[axis]) / d;
            // The smaller of a and b is the entry, whichever way the sun points. With d = -1, a
            // caster at heights 4 to 5 and a receiver at 0 to 1, a is 5 and b is 3, so they
            // overlap for t from 3 to 5.
            t0 = std::max(t0, std::min(a, b));
            t1 = std::min(t1, std::max(a, b));
        }
        if (t0 > t1) continue;
        // Both ends go into the min and max because the ray may run down an axis as well as up it.
        const Bounds swept = Bounds::fromMinMax(glm::min(lo + sun * t0, lo + sun * t1),
                                                glm::max(hi + sun * t0, hi + sun * t1));
        if (const std::optional<Bounds> shaded = overlapOf(swept, receiver.bounds))
            into.add(screenRect(*shaded, view), viewport);
    }
}

bool SceneChanges::compare(const std::vector<SceneItemLook>& items, std::uint64_t global,
                           const CameraView* seen, const Vec3* sunForward, std::int64_t limit,
                           PixelRegion& into) {
    // Without a view, a remembered list or an equal `global`, nothing is compared and the result
    // is false. The view is not compared itself, so a moved camera has to show in `global`.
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
    // Both lists by key, walked side by side: no allocation once the buffers have grown.
    now_.assign(items.begin(), items.end());
    const auto byKey = [](const SceneItemLook& a, const SceneItemLook& b) { return a.key < b.key; };
    std::sort(now_.begin(), now_.end(), byKey);
    if (comparable) {
        std::size_t i = 0, j = 0;
        while ((i < last_.size() || j < now_.size()) && into.area() <= limit) {
            // With last keys 1, 2, 4 and present keys 2, 3, 4, key 1 is gone, 3 came, and 2 and 4
            // are compared. The walk stops early once the area passes the limit.
            if (j == now_.size() || (i < last_.size() && last_[i].key < now_[j].key)) {
                changed(last_[i].bounds, last_[i].caster); // gone
                ++i;
            } else if (i == last_.size() || now_[j].key < last_[i].key) {
                changed(now_[j].bounds, now_[j].caster); // came
                ++j;
            } else {
                const SceneItemLook &was = last_[i], &is = now_[j];
                if (was.look != is.look || was.caster != is.caster || !sameBounds(was.bounds, is.bounds)) {
                    // The old place needs drawing as well as the new one, to show what the item
                    // and its shadow no longer cover.
                    changed(was.bounds, was.caster);
                    changed(is.bounds, is.caster);
                }
                ++i;
                ++j;
            }
        }
        // On false, `into` may hold only part of the changes. Whatever it held before the call
        // counts towards the limit too.
        comparable = into.area() <= limit;
    }
    // Swapping keeps both buffers' memory for the next call. It also happens after a false result,
    // so the next call has a list to compare with.
    last_.swap(now_);
    global_ = global;
    known_ = true;
    return comparable;
}

} // namespace engine
