/*
 * Converts window points, mouse cells, relative motion and finger positions to screen pixels,
 * using nothing but the two stored sizes.
 */
#include "engine/desktop/WindowMetrics.h"

namespace engine {

Vec2 WindowMetrics::pixelScale() const {
    // A window without width or height gets scale 1 instead of a division by zero.
    return {windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f,
            windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f};
}

Vec2 WindowMetrics::toScreen(Vec2 windowPoint) const {
    const Vec2 scale = pixelScale();
    return {windowPoint.x * scale.x, drawableSize.y - windowPoint.y * scale.y};
}

Vec2 WindowMetrics::mouseToScreen(int x, int y) const {
    // At 720 high and scale 1, row 0 lands on 719.5 and row 719 on 0.5.
    return toScreen({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

Vec2 WindowMetrics::motionToScreen(float dx, float dy) const {
    const Vec2 scale = pixelScale();
    // A difference has no origin, so only its sign flips.
    return {dx * scale.x, -dy * scale.y};
}

Vec2 WindowMetrics::touchToScreen(float normalisedX, float normalisedY) const {
    return {normalisedX * drawableSize.x, (1.0f - normalisedY) * drawableSize.y};
}

} // namespace engine
