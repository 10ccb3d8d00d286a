// The frame's list of GUI drawing, in the order behaviours issued it during their onGUI.
// The desktop renderer draws it over the scene; tests read it. It starts empty every frame.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/HostService.h"
#include "engine/render/GuiCommand.h"

namespace engine {

class GuiPass : public HostService {
public:
    const std::vector<GuiCommand>& commands() const { return commands_; }
    void add(GuiCommand command) { commands_.push_back(std::move(command)); }

    // Tint for what is recorded next; back to white every frame.
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }

    // Step 1 of the frame: last frame's drawing is gone.
    void beginFrame(Host&) override {
        commands_.clear();
        color_ = Color::white();
    }

private:
    std::vector<GuiCommand> commands_;
    Color color_ = Color::white();
};

} // namespace engine
