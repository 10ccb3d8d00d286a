// The player's lap on screen ("2/3"), and a closing text once the race is finished.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class Rankline_Position;
class Rankline_Lap;

class Rankline_LapUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> textObj;
    bool showTotalLaps = true;
    bool changeWhenFinished = true;
    std::string changeToText = "Finished";
    bool changeFontSize = false;
    int newFontSize = 14;
    engine::Ref<Rankline_Position> posScript;
    engine::Ref<Rankline_Lap> lapScript;

protected:
    void start() override;
    void update() override;

private:
    bool fetch(bool logWhenMissing);
};
