/*
 * Answers a fixed step's queries by matching the stamps on presses, releases and wheel turns
 * against frame_.step. Nothing is cleared here: once Input::afterFixedStep advances that counter,
 * older stamps stop matching. Held state and axes forward to Input.
 */
#include "engine/input/InputStep.h"

#include "engine/input/Input.h"

namespace engine {

bool InputStep::key(Key key) const { return input_->getKey(key); }
bool InputStep::keyDown(Key key) const { return input_->keys_.pressedInStep(key, input_->frame_.step); }
bool InputStep::keyUp(Key key) const { return input_->keys_.releasedInStep(key, input_->frame_.step); }

bool InputStep::button(std::string_view name) const { return input_->getButton(name); }
bool InputStep::buttonDown(std::string_view name) const {
    if (!input_->known(name)) input_->reportUnknown(name);
    // boundKeys_, unlike the keys_ that keyDown reads, leaves out a mouse press the UI took.
    return input_->virtual_.buttonDownInStep(name) ||
           input_->axes_.pressedInStep(name, input_->boundKeys_, input_->frame_.step);
}
bool InputStep::buttonUp(std::string_view name) const {
    if (!input_->known(name)) input_->reportUnknown(name);
    return input_->virtual_.buttonUpInStep(name) ||
           input_->axes_.releasedInStep(name, input_->boundKeys_, input_->frame_.step);
}
float InputStep::axis(std::string_view name) const { return input_->getAxis(name); }
float InputStep::axisRaw(std::string_view name) const { return input_->getAxisRaw(name); }

Vec2 InputStep::mouseWheel() const {
    // A wheel turn stamped 4 reads as zero once the step is 5.
    return input_->stepScrollStamp_ == input_->frame_.step ? input_->stepScrollDelta_ : Vec2{0, 0};
}

} // namespace engine
