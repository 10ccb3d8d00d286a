// A ribbon left behind a moving object (smoke behind a missile, a wake behind a boat): the
// object's recent positions, each kept for `time` seconds of game time, drawn as a strip that
// faces the camera, `startWidth` wide and `startColor` at the object, fading to `endWidth` and
// `endColor` at the oldest point. Points are recorded in the animation step of each frame,
// after every update, so the trail starts exactly where the object was drawn.
#pragma once

#include <deque>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

struct TrailRendererDesc {
    float time = 1.0f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::white().withAlpha(0);
    // A new point is kept once the object has moved this far from the last one.
    float minVertexDistance = 0.1f;
    bool emitting = true;
    MaterialPtr material{};
};

struct TrailPoint {
    Vec3 position{0, 0, 0};
    // Game time at which the point was laid.
    float time = 0;
};

class TrailRenderer : public Renderer {
public:
    explicit TrailRenderer(const TrailRendererDesc& desc = {});

    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds > 0 ? seconds : 0; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setWidths(float start, float end) {
        startWidth_ = start > 0 ? start : 0;
        endWidth_ = end > 0 ? end : 0;
    }
    const Color& startColor() const { return startColor_; }
    const Color& endColor() const { return endColor_; }
    void setColors(const Color& start, const Color& end) {
        startColor_ = start;
        endColor_ = end;
    }
    float minVertexDistance() const { return minVertexDistance_; }
    void setMinVertexDistance(float metres) { minVertexDistance_ = metres > 0 ? metres : 0; }
    // A trail that stops emitting lays no new points; the old ones still fade out.
    bool emitting() const { return emitting_; }
    void setEmitting(bool on) { emitting_ = on; }

    // Oldest first. While emitting, the last point follows the object between laid points.
    const std::deque<TrailPoint>& points() const { return points_; }
    // Forgets every point (a missile taken from a pool starts without its old smoke).
    void clear() { points_.clear(); }

    // Width and colour at a point of this age, in seconds: the start values at 0, the end
    // values at `time`.
    float widthAt(float age) const;
    Color colorAt(float age) const;

    // Drops points older than `time`, then lays one at the object's position (the renderer
    // list calls it once a frame with the game time).
    void record(float now);

    Bounds bounds() const override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float fraction(float age) const;

    float time_;
    float startWidth_;
    float endWidth_;
    Color startColor_;
    Color endColor_;
    float minVertexDistance_;
    bool emitting_;
    std::deque<TrailPoint> points_;
    // The newest point only follows the object until it is far enough from the one before.
    bool headIsMoving_ = false;
};

} // namespace engine
