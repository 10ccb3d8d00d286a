#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void addQuad(std::vector<Vec2>& out, Vec2 lo, Vec2 hi) {
    out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// The point where a ray from the centre of the square [-1, 1]^2 at `degrees` leaves it.
Vec2 onSquare(float degrees) {
    const float r = degrees * math::deg2Rad;
    Vec2 d{std::cos(r), std::sin(r)};
    return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

} // namespace

std::vector<Vec2> fillTriangles(const UiRect& rect, const FillSettings& fill) {
    std::vector<Vec2> out;
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return out;
    const Vec2 lo = rect.min, hi = rect.max, size = rect.size();

    switch (fill.method) {
    case FillMethod::Horizontal:
        if (fill.origin == 1)
            addQuad(out, {hi.x - size.x * amount, lo.y}, hi);
        else
            addQuad(out, lo, {lo.x + size.x * amount, hi.y});
        return out;
    case FillMethod::Vertical:
        if (fill.origin == 1)
            addQuad(out, {lo.x, hi.y - size.y * amount}, hi);
        else
            addQuad(out, lo, {hi.x, lo.y + size.y * amount});
        return out;
    case FillMethod::Radial360:
        break;
    }

    // Sweep in the unit square, then stretch to the rect. The boundary points of the sector are
    // its two edge rays plus every square corner strictly inside it, in sweep order.
    static constexpr float originAngles[] = {-90, 0, 90, 180};
    const float start = originAngles[std::clamp(fill.origin, 0, 3)];
    const float sweep = 360.0f * amount;
    const float dir = fill.clockwise ? -1.0f : 1.0f;

    std::vector<Vec2> boundary{onSquare(start)};
    // Corners sit every 90 degrees from 45, so the nearest one ahead along the sweep is this far on.
    float firstCorner = std::fmod(dir * (45.0f - start), 90.0f);
    if (firstCorner <= 0) firstCorner += 90.0f;
    for (float off = firstCorner; off < sweep; off += 90.0f)
        boundary.push_back(onSquare(start + dir * off));
    boundary.push_back(onSquare(start + dir * sweep));

    const Vec2 centre = rect.center();
    auto toRect = [&](Vec2 p) { return centre + p * size * 0.5f; };
    for (std::size_t i = 0; i + 1 < boundary.size(); ++i) {
        out.push_back(centre);
        out.push_back(toRect(boundary[i]));
        out.push_back(toRect(boundary[i + 1]));
    }
    return out;
}

} // namespace engine
