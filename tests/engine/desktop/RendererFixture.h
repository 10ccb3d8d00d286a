// The renderer tests' fixture: an off-screen window with the desktop renderer installed, cameras
// that clear to a colour, a canvas over the whole small screen, and a big ground plane.
#pragma once

#include <memory>
#include <string>

#include "engine/desktop/DesktopRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/engine/ui/UiBuilder.h"

namespace desktoptest {

namespace colors {
inline const engine::Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
    white{255, 255, 255, 255}, black{0, 0, 0, 255}, yellow{255, 255, 0, 255};
}

using engine::Camera;
using engine::CameraClearFlags;
using engine::Color;
using engine::Host;
using engine::Material;
using engine::MaterialPtr;
using engine::Object;
using engine::Rect;

// The renderer pointer is filled in once the base fixture has made the host; it does not own what
// it points to.
struct RendererTest : OffscreenWindowTest {
    engine::DesktopRenderer* renderer = nullptr;
    void SetUp() override {
        OffscreenWindowTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so control still comes back
        // here. Without a GL context the host is null, and dereferencing it would crash the suite
        // instead of skipping the test.
        if (host) renderer = &engine::DesktopRenderer::install(*host, *window());
    }
    // The viewport is given in fractions of the screen, so {0.5, 0, 0.5, 1} is the right half. The
    // returned reference lets a test change flags or position before the next frame.
    Camera& camera(Color background, float depth = 0, Rect viewport = {0, 0, 1, 1}) {
        Object& o = host->createObject("Camera");
        auto& c = o.addComponent<Camera>();
        c.setClearFlags(CameraClearFlags::SolidColor);
        c.setBackgroundColor(background);
        c.setDepth(depth);
        c.setRect(viewport);
        return c;
    }
    uitest::UiBuilder ui() { return uitest::UiBuilder{*host}; }
    Object& canvas() { return ui().canvas("Canvas", 0, {screenWidth, screenHeight}); }
};

struct MeshScene {
    Object* plane;
    MaterialPtr material;
};

// The material is handed back along with the object because the mesh renderer shares it: a later
// change to it shows in the next frame.
inline MeshScene groundPlane(Host& host, const std::string& shader, Color color) {
    Object& o = host.createObject("Ground");
    o.addComponent<engine::MeshFilter>(engine::MeshFactory::plane(20, 1));
    auto material = std::make_shared<Material>(shader);
    material->setColor(color);
    o.addComponent<engine::MeshRenderer>(material);
    return {&o, material};
}


} // namespace desktoptest
