// The player's race place on screen, as a text with its ordinal ending or as one sprite per place.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LogOnce.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Rankline_Position;

class Rankline_ScreenUI : public engine::Behaviour {
public:
    enum class type { Image = 0, Text = 1 };

    bool spriteElementsExpand = false;
    int spriteElementsSize = 1;
    type index = type::Image;
    engine::Ref<engine::Image> positionImage;
    std::vector<engine::SpritePtr> raceSprites;
    engine::Ref<engine::Text> textUI;
    bool textEndingEnabled = true;
    engine::Ref<Rankline_Position> posScript;

protected:
    void start() override;
    void update() override;

private:
    // Too few pictures for the racers is met every frame; it is said once.
    engine::LogOnce setupFaults_;
};
