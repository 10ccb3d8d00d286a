// Helpers for driving the real menu scenes: find objects by name whether shown or not, and tap
// named buttons through the real pointer routing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameTestHost.h"
#include "tests/support/UiInput.h"

namespace scenetest {

inline engine::Object* findIn(engine::Object& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::Object* found = findIn(child->object(), name)) return found;
    return nullptr;
}

// The first object of that name in the scene, active or not.
inline engine::Object* named(engine::Host& host, const std::string& name) {
    for (engine::Object* root : host.rootObjects())
        if (engine::Object* found = findIn(*root, name)) return found;
    return nullptr;
}

inline bool shown(engine::Host& host, const std::string& name) {
    engine::Object* o = named(host, name);
    return o && o->activeInHierarchy();
}

// Taps the named button where it sits on screen; fails the test when there is none.
inline void tap(testsupport::TestHost& host, const std::string& name) {
    engine::Object* o = named(host, name);
    ASSERT_NE(o, nullptr) << "no object named " << name;
    engine::Button* b = o->getComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << name << " is not a button";
    testsupport::tapButton(host, *b);
}

// In the level selection: pages the level grid to the level's button and taps it.
inline void pickLevel(testsupport::TestHost& host, int level) {
    const std::string button = "Level" + std::to_string(level);
    for (int i = 0; i < 3 && !shown(host, button); ++i) tap(host, "BtnPrevious");
    for (int i = 0; i < 3 && !shown(host, button); ++i) tap(host, "BtnNext");
    ASSERT_TRUE(shown(host, button));
    tap(host, button);
}

// A game host with the five scenes registered, the fade over (touches pass), at `scene`.
inline void open(testsupport::GameTestHost& host, const char* scene) {
    scenes::registerGameScenes(host.scenes().registry());
    host.scenes().loadScene(scene);
    host.advanceSeconds(1.6);
}

} // namespace scenetest
