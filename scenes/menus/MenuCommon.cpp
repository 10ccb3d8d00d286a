#include "scenes/menus/MenuCommon.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/controls/FocusNavigator.h"
#include "game/effects/FadeScript.h"
#include "scenes/common/SceneAudio.h"
#include "scenes/common/SceneUi.h"

namespace scenes {

MenuCommon buildMenuCommon(engine::Host& host) {
    MenuCommon parts;
    engine::Object& camera = host.createObject("Main Camera");
    camera.setTag("MainCamera");
    auto& cam = camera.addComponent<engine::Camera>();
    cam.setClearFlags(engine::CameraClearFlags::SolidColor);
    cam.setBackgroundColor(ui::palette::sky);
    parts.camera = &cam;

    engine::Object& music = host.createObject("AudioSource");
    music.addComponent<engine::AudioSource>(
        engine::AudioSourceDesc{.clip = audio::menuMusic(), .volume = 0.6f, .loop = true, .playOnAwake = true});

    engine::Object& sounds = host.createObject("Sounds");
    parts.click = &sounds.addComponent<engine::AudioSource>(
        engine::AudioSourceDesc{.clip = audio::buttonClick(), .playOnAwake = false});

    // The fade panel covers the screen when the scene opens; it lets touches through from the
    // start, so a child can tap as soon as something shows.
    parts.fadeCanvas = &ui::canvas(host, "FadeCanvas", 100);
    engine::Object& panel = ui::panel(*parts.fadeCanvas, "FadePanel", engine::RectTransformDesc::stretched(),
                                      engine::Color{0.08f, 0.10f, 0.22f, 1});
    auto& group = panel.addComponent<engine::CanvasGroup>(engine::CanvasGroupDesc{.alpha = 1, .blocksRaycasts = false});
    // Arrows, Enter and a pad's D-pad and A work every menu button.
    host.createObject("FocusNavigator").addComponent<engine::FocusNavigator>();

    engine::Object& controller = host.createObject("FadeController");
    controller.addComponent<FadeScript>().fadeImg = &group;
    return parts;
}

} // namespace scenes
