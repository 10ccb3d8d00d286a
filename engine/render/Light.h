// A light in the scene: directional (the sun), point or spot, with colour, intensity and reach.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

struct LightDesc {
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    // How far a point or spot light reaches, in metres.
    float range = 10.0f;
    // Full cone angle of a spot light, degrees.
    float spotAngle = 30.0f;
};

class Light : public Component {
public:
    explicit Light(const LightDesc& desc = {}) { set(desc); }

    LightType type() const { return type_; }
    void setType(LightType type) { type_ = type; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    // Never below 0.
    float intensity() const { return intensity_; }
    void setIntensity(float value) { intensity_ = value > 0 ? value : 0; }
    float range() const { return range_; }
    void setRange(float metres) { range_ = metres > 0 ? metres : 0; }
    float spotAngle() const { return spotAngle_; }
    void setSpotAngle(float degrees) { spotAngle_ = degrees < 1 ? 1 : (degrees > 179 ? 179 : degrees); }

protected:
    // Registers with the host's light list once enabled; leaves it before it stops.
    void onEnable() override;
    void onDisable() override;

private:
    void set(const LightDesc& d) {
        setType(d.type);
        setColor(d.color);
        setIntensity(d.intensity);
        setRange(d.range);
        setSpotAngle(d.spotAngle);
    }

    LightType type_ = LightType::Point;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
};

} // namespace engine
