// The size of the screen the game draws to, in pixels. The desktop build sets it from the
// window; headless it stays at its default.
#pragma once

#include "engine/core/HostService.h"

namespace engine {

class Screen : public HostService {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    void setSize(int width, int height) {
        width_ = width > 1 ? width : 1;
        height_ = height > 1 ? height : 1;
    }
    void setDpi(float dpi) { dpi_ = dpi; }

private:
    int width_ = 1280;
    int height_ = 720;
    float dpi_ = 96.0f;
};

} // namespace engine
