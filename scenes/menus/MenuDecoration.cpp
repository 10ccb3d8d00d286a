/*
 * Builds the moving pieces of a menu sky from plain UI elements under one stretched root. Each
 * drifting thing is an empty parent that holds its coloured pieces as children and carries a
 * FloatingEffect, so the pieces travel together. The code here runs once and sets the values on
 * the attached components, which then do the moving.
 */
#include "scenes/menus/MenuDecoration.h"

#include "game/effects/FloatingEffect.h"
#include "game/effects/LoopRotate.h"
#include "scenes/common/SceneUi.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec2;

void floatAlong(Object& o, FloatingEffect::moveType axis, float distance, float seconds) {
    auto& f = o.addComponent<FloatingEffect>();
    f.movement = axis;
    f.floatvalue = distance;
    f.time = seconds;
}

// Both corner radii are half the card's height, which gives fully round ends. Size, offset and
// radius scale together to keep that shape: at 0.7 the puff is 154 by 42 with radius 21. The drift
// is not scaled.
Object& cloud(Object& parent, const char* name, Vec2 at, float scale, float drift, float seconds) {
    const engine::Color white{1, 1, 1, 0.92f};
    Object& c = ui::element(parent, name, ui::centred(Vec2{220, 90} * scale, at));
    ui::card(c, "Puff", ui::centred(Vec2{220, 60} * scale, Vec2{0, -10} * scale), white, 30 * scale);
    ui::card(c, "Top", ui::centred(Vec2{110, 80} * scale, Vec2{-20, 10} * scale), white, 40 * scale);
    floatAlong(c, FloatingEffect::moveType::xMove, drift, seconds);
    return c;
}

} // namespace

Object& addMenuDecoration(Object& canvas) {
    Object& root = ui::element(canvas, "MenuDecoration", engine::RectTransformDesc::stretched());
    // The root already counts as a child here, so a count of 1 means it is alone and takes index
    // 0.
    root.transform().setSiblingIndex(canvas.transform().childCount() > 1 ? 1 : 0);

    // Kept to the sky between the title row and the cards, and to the lawn's right corner, so
    // nothing drifts behind a button.
    cloud(root, "CloudLeft", {-430, 200}, 1.0f, 60, 6);
    cloud(root, "CloudRight", {-20, 170}, 0.7f, -50, 5);
    cloud(root, "CloudLow", {-150, 60}, 0.6f, 40, 7);

    Object& plane = ui::element(root, "ToyPlane", ui::centred({160, 70}, {320, 185}));
    ui::card(plane, "Body", ui::centred({130, 34}), ui::palette::berry, 17);
    ui::card(plane, "Wing", ui::centred({40, 90}, {-5, 0}), ui::palette::sun, 14);
    ui::card(plane, "Tail", ui::centred({24, 40}, {-58, 18}), ui::palette::berry, 10);
    // The spin sits on the propeller and the bobbing on the plane, so neither effect disturbs the
    // other.
    Object& propeller = ui::panel(plane, "Propeller", ui::centred({12, 70}, {72, 0}), ui::palette::ink);
    auto& spin = propeller.addComponent<LoopRotate>();
    spin.movement = LoopRotate::rotateType::zRotate;
    spin.speed = 720;
    floatAlong(plane, FloatingEffect::moveType::yMove, 24, 1.4f);

    Object& balloon = ui::element(root, "Balloon", ui::centred({70, 150}, {560, -190}));
    ui::card(balloon, "Ball", ui::centred({70, 86}, {0, 30}), ui::palette::berry, 35);
    // The string's top, at -5, overlaps the ball's bottom, at -13, so no gap shows.
    ui::panel(balloon, "String", ui::centred({3, 70}, {0, -40}), ui::palette::ink);
    floatAlong(balloon, FloatingEffect::moveType::yMove, 30, 2.2f);
    return root;
}

} // namespace scenes
