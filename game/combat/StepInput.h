// Named input as one physics step sees it. Input is read once a frame but a frame may run no
// step, one, or several: what a frame without a step saw (a tap, a turn of the wheel) is kept
// for the next step, and a per-frame amount such as the wheel reaches exactly one step.
// Every read of the helicopter's input models goes through here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Input;
}

namespace Heliwing::InputModel {

struct StepInputNames {
    // Held values ("Vertical"): the step reads the current value, or the strongest value a
    // frame without a step saw since the last step.
    std::vector<std::string> levels;
    // Buttons ("Fire1"): held now, or pressed since the last step and not yet given to a step.
    std::vector<std::string> buttons;
    // Per-frame amounts ("Mouse ScrollWheel"): the sum over the frames since the last step.
    std::vector<std::string> amounts;
};

class StepInput {
public:
    explicit StepInput(StepInputNames names);

    // Around the reads of one physics step of host frame `frame`.
    void beginStep(const engine::Input& input, std::uint64_t frame);
    void endStep();
    float axis(std::string_view name) const;
    bool button(std::string_view name) const;
    // The same value however often it is read within the step.
    float amount(std::string_view name) const;

    // Once a frame after the frame's steps: a frame that ran no step keeps what it saw.
    void endFrame(const engine::Input& input, std::uint64_t frame);

private:
    struct Level {
        std::string name;
        float current = 0;
        float missed = 0;
    };
    struct Button {
        std::string name;
        bool current = false;
        bool missedPress = false;
        std::uint64_t pressGivenFrame = ~std::uint64_t{0};
    };
    struct Amount {
        std::string name;
        float pending = 0;
        float current = 0;
    };
    void foldFrameAmounts(const engine::Input& input, std::uint64_t frame);

    std::vector<Level> levels_;
    std::vector<Button> buttons_;
    std::vector<Amount> amounts_;
    std::uint64_t lastStepFrame_ = ~std::uint64_t{0};
    std::uint64_t amountsFoldedFrame_ = ~std::uint64_t{0};
};

} // namespace Heliwing::InputModel
