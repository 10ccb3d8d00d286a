// Fills a loading panel's bar while the level selection waits for and loads the next scene:
// over the wait before the load, then with the load's own progress.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

class LevelSelection;

class LoadingBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fill;
    engine::Ref<LevelSelection> selection;
    // The wait before the scene load starts (the level selection waits 4 s).
    float waitSeconds = 4;

protected:
    void onEnable() override;
    void update() override;

private:
    double shownAt_ = 0;
};
