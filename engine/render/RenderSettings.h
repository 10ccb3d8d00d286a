// The loaded scene's sky material, ambient light and fog. A scene sets them when it is built;
// they go back to the defaults before the next scene is built, so no sky leaks across loads.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/HostService.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings : public HostService {
public:
    // Null draws no sky: cameras that clear to the skybox show their background colour.
    const MaterialPtr& skybox() const { return skybox_; }
    void setSkybox(MaterialPtr material) { skybox_ = std::move(material); }

    const Color& ambientLight() const { return ambientLight_; }
    void setAmbientLight(const Color& c) { ambientLight_ = c; }
    float ambientIntensity() const { return ambientIntensity_; }
    void setAmbientIntensity(float v) { ambientIntensity_ = v > 0 ? v : 0; }

    bool fog() const { return fog_; }
    void setFog(bool on) { fog_ = on; }
    const Color& fogColor() const { return fogColor_; }
    void setFogColor(const Color& c) { fogColor_ = c; }
    FogMode fogMode() const { return fogMode_; }
    void setFogMode(FogMode m) { fogMode_ = m; }
    float fogDensity() const { return fogDensity_; }
    void setFogDensity(float d) { fogDensity_ = d > 0 ? d : 0; }
    float fogStartDistance() const { return fogStart_; }
    float fogEndDistance() const { return fogEnd_; }
    void setFogDistances(float start, float end) {
        fogStart_ = start;
        fogEnd_ = end > start ? end : start;
    }

    void reset() { *this = RenderSettings(); }
    void sceneStarting(Host&) override { reset(); }

private:
    MaterialPtr skybox_;
    Color ambientLight_{0.21f, 0.23f, 0.26f, 1.0f};
    float ambientIntensity_ = 1.0f;
    bool fog_ = false;
    Color fogColor_{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode_ = FogMode::ExponentialSquared;
    float fogDensity_ = 0.01f;
    float fogStart_ = 0.0f;
    float fogEnd_ = 300.0f;
};

} // namespace engine
