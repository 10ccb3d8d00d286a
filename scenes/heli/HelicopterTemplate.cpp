/*
 * Builds the player's helicopter in two steps: the combat kit's template fills the root, then this
 * code finds parts by name and changes them, skipping a part that isn't there. The paint is one
 * material shared between the prefab and the scene, so a texture set on it shows on the
 * helicopters already built and on later ones. The rotor clip, the skins and the weapon icons are
 * made on first use and kept in function statics, so later calls hand back the same objects.
 */
#include "scenes/heli/HelicopterTemplate.h"

#include <cmath>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "game/combat/WeaponLauncher.h"
#include "scenes/heli/CombatPrefabs.h"
#include "scenes/common/ToyShapes.h"

namespace scenes {

namespace {

using engine::Object;
using Heliwing::Weapons::WeaponLauncher;
using Heliwing::Weapons::WeaponType;
namespace colours = toy::colours;

// At 38 Hz a one-second clip holds 38 whole cycles, and the harmonics fit a whole number of times
// too; a change to frequency or duration should keep their product whole.
engine::AudioClipPtr rotorSound() {
    // A low beating hum: the rotor's chop comes from the strong low harmonics.
    static const engine::AudioClipPtr clip =
        engine::Synth::engineLoop(engine::EngineLoopDesc{.frequency = 38,
                                                         .duration = 1.0f,
                                                         .harmonics = 8,
                                                         .roughness = 0.3f,
                                                         .volume = 0.5f,
                                                         .seed = 0x4e11});
    return clip;
}

// Gives null both when the child is missing and when it carries no launcher, so the caller has to
// check before use.
WeaponLauncher* launcherNamed(Object& root, const char* name) {
    engine::Transform* t = root.transform().find(name);
    return t ? t->object().getComponent<WeaponLauncher>() : nullptr;
}

// Sets the shared material and not a private copy: that link is what lets a later texture change
// on the skin reach this part.
void paintWith(Object& root, const char* part, const engine::MaterialPtr& skin) {
    if (engine::Transform* t = root.transform().find(part))
        if (auto* renderer = t->object().getComponent<engine::MeshRenderer>())
            renderer->setSharedMaterial(skin);
}

// The kit's build has to run first, since the lookups by name below search the children it
// creates.
void buildHelicopter(Object& root, const engine::MaterialPtr& skin) {
    PlayerHelicopterTemplate().build(root);

    // The body's rocket pods fire straight; the seeking ones are the homing missiles below.
    if (WeaponLauncher* rockets = launcherNamed(root, "Rockets")) {
        rockets->WeaponType = WeaponType::WeaponMiniRocket;
        rockets->Seeker = false;
        // Sets both the limit and the current count to 8, so the pods start full.
        rockets->Ammo = rockets->AmmoMax = 8;
    }
    // Added before the weapon controller wakes, so it collects this launcher with the others.
    Object& homingObject = root.host().createObject("HomingMissiles", &root.transform());
    // Local to the root, so the launcher rides along, 0.6 below the root's origin and 0.8 ahead of
    // it.
    homingObject.transform().setLocalPosition({0, -0.6f, 0.8f});
    auto& homing = homingObject.addComponent<WeaponLauncher>();
    homing.WeaponType = WeaponType::WeaponRocket;
    homing.Missile = MissileTemplate(true);
    homing.MissileTag = kProjectileTag;
    homing.Seeker = true;
    homing.FireRate = 0.8f;
    homing.Ammo = homing.AmmoMax = 2;
    homing.ReloadTime = 5;
    homing.TimeToLock = 1;
    // Read after the kit's build, so a tag which that build gives the root is the one listed here.
    homing.IgnoreTag = {root.tag()};
    homing.MissileOuter.emplace_back(homingObject);

    // Replaces just the clip; the source's other settings stay as the kit left them.
    if (auto* source = root.getComponent<engine::AudioSource>()) source->setClip(rotorSound());
    // With a null skin the cabin and tail keep the materials the kit gave them.
    if (skin) {
        paintWith(root, "Cabin", skin);
        paintWith(root, "Tail", skin);
    }
}

// A 32 x 32 icon drawn from a few filled shapes on a clear background.
engine::SpritePtr icon(const std::function<bool(float x, float y)>& inside, engine::Color colour) {
    auto texture = engine::TextureFactory::solid(32, 32, {0, 0, 0, 0});
    const engine::Rgba8 ink = engine::TextureFactory::toRgba8(colour);
    // Shapes are tested at pixel centres in 0 to 1 coordinates: pixel 0 samples 0.5 / 32 = 0.016
    // and pixel 31 samples 0.984. Pixels outside the shape stay fully clear.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (inside((x + 0.5f) / 32.0f, (y + 0.5f) / 32.0f)) texture->setPixel(x, y, ink);
    return engine::Sprite::create(texture);
}

bool box(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}
// Compares squared distances, which needs no square root.
bool disc(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
// A rocket lying along x: body, nose cone and fins.
bool rocketShape(float x, float y, float thickness) {
    // A thickness of 0.22 gives half = 0.11: the body spans y 0.39 to 0.61 and the fins, 2.2 times
    // as tall, about 0.26 to 0.74.
    const float half = thickness / 2;
    if (box(x, y, 0.15f, 0.5f - half, 0.7f, 0.5f + half)) return true;
    // The nose narrows evenly from the body's half height at x = 0.7 to a point at 0.9; at 0.8 it
    // is half as tall as the body.
    if (x > 0.7f && x < 0.9f && std::fabs(y - 0.5f) < half * (0.9f - x) / 0.2f) return true;
    return box(x, y, 0.1f, 0.5f - 2.2f * half, 0.25f, 0.5f + 2.2f * half);
}

} // namespace

// The lambda holds its own reference to the material, keeping it alive as long as the prefab can
// still build.
engine::Prefab HeliScenePlayerTemplate(engine::MaterialPtr skin) {
    return {"PlayerHelicopter", [skin](Object& root) { buildHelicopter(root, skin); }};
}

// Each call makes a new material, so the paint button and the template must be given the same one,
// or a repaint would not show on the helicopter.
engine::MaterialPtr helicopterSkinMaterial() {
    auto m = std::make_shared<engine::Material>("Standard", "Helicopter paint");
    m->setColor(colours::white);
    m->setMainTexture(helicopterSkins().front());
    return m;
}

const std::vector<engine::TexturePtr>& helicopterSkins() {
    static const std::vector<engine::TexturePtr> skins = [] {
        using engine::TextureFactory;
        auto blue = TextureFactory::solid(32, 32, colours::blue);
        auto sunset = TextureFactory::gradient(32, 32, colours::yellow, colours::red);
        auto checks = TextureFactory::checker(32, 32, 8, colours::green, colours::white);
        auto dots = TextureFactory::solid(32, 32, colours::purple);
        // Dots start at 4, 14 and 24 on each axis and are 4 pixels wide, so the last ends at pixel
        // 27, inside the 32-pixel texture.
        for (int y = 4; y < 32; y += 10)
            for (int x = 4; x < 32; x += 10)
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx)
                        dots->setPixel(x + dx, y + dy, TextureFactory::toRgba8(colours::yellow));
        return std::vector<engine::TexturePtr>{blue, sunset, checks, dots};
    }();
    return skins;
}

const std::vector<engine::SpritePtr>& weaponIcons() {
    // The position in this list is the index the HUD uses, so a new icon goes at the end.
    static const std::vector<engine::SpritePtr> icons = {
        // 0 minigun: three barrels
        icon(
            [](float x, float y) {
                // The fourth box is the block that joins the three barrels at one end.
                return box(x, y, 0.1f, 0.25f, 0.9f, 0.33f) || box(x, y, 0.1f, 0.46f, 0.9f, 0.54f) ||
                       box(x, y, 0.1f, 0.67f, 0.9f, 0.75f) || box(x, y, 0.1f, 0.2f, 0.3f, 0.8f);
            },
            colours::yellow),
        // 1 mini rocket: a thin rocket
        icon([](float x, float y) { return rocketShape(x, y, 0.12f); }, colours::orange),
        // 2 mortar: a short tube and a ball
        icon([](float x,
                float y) { return box(x, y, 0.2f, 0.1f, 0.45f, 0.6f) || disc(x, y, 0.7f, 0.75f, 0.13f); },
             colours::grey),
        // 3 rocket: a fat rocket
        icon([](float x, float y) { return rocketShape(x, y, 0.22f); }, colours::red),
        // 4 bomb: a ball with a fuse
        icon([](float x,
                float y) { return disc(x, y, 0.45f, 0.42f, 0.3f) || box(x, y, 0.62f, 0.68f, 0.72f, 0.9f); },
             colours::ink),
        // 5 standard gun: one barrel and a grip
        icon(
            [](float x, float y) {
                // The grip runs up to 0.6, past the barrel's edge at 0.55, so the two overlap
                // without a gap.
                return box(x, y, 0.15f, 0.55f, 0.85f, 0.7f) || box(x, y, 0.2f, 0.25f, 0.35f, 0.6f);
            },
            colours::blue),
    };
    return icons;
}

} // namespace scenes
