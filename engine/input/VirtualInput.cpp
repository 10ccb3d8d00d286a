/*
 * Keeps named axes and buttons in two counted maps and carries input from on-screen controls to
 * the queries through them. The setters find the item by name and update it, and the queries look
 * the name up afresh, falling back to 0 or false. Presses and releases are given the shared input
 * frame, held by reference, and the edge queries ask about that frame's present number or step.
 */
#include "engine/input/VirtualInput.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// The first registration creates the item and later ones only raise the count: two calls for
// "Vertical" return the same object with a count of 2. The item lives behind a unique_ptr, so its
// address holds while other names come and go.
template <class T, class Map> T& add(Map& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) {
        it = map.emplace(std::string(name), typename Map::mapped_type{}).first;
        it->second.item = std::make_unique<T>(std::string(name));
    }
    ++it->second.registrations;
    return *it->second.item;
}

// Undoes one add: from a count of 2, the first call leaves 1 and the second erases the entry,
// freeing the item. An unknown name is ignored.
template <class Map> void drop(Map& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) return;
    if (--it->second.registrations <= 0) map.erase(it);
}

template <class Map> auto* lookup(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.item.get();
}

} // namespace

VirtualAxis& VirtualInput::registerAxis(std::string_view name) {
    return add<VirtualAxis>(axes_, name);
}
void VirtualInput::unregisterAxis(std::string_view name) {
    drop(axes_, name);
}
VirtualButton& VirtualInput::registerButton(std::string_view name) {
    return add<VirtualButton>(buttons_, name);
}
void VirtualInput::unregisterButton(std::string_view name) {
    drop(buttons_, name);
}
VirtualAxis* VirtualInput::axis(std::string_view name) const {
    return lookup(axes_, name);
}
VirtualButton* VirtualInput::button(std::string_view name) const {
    return lookup(buttons_, name);
}

void VirtualInput::reportUnregistered(std::string_view kind, std::string_view name) {
    std::string key = std::string(kind) + ":" + std::string(name);
    // insert yields false for a key already in the set, which stops repeats; the kind in the key
    // lets an axis and a button of one name log separately.
    if (!reported_.insert(key).second) return;
    Log::error("Virtual " + std::string(kind) + " \"" + std::string(name) + "\" is not registered");
}

void VirtualInput::setAxis(std::string_view name, float value) {
    if (VirtualAxis* a = axis(name))
        a->update(value);
    else
        reportUnregistered("axis", name);
}

void VirtualInput::setButtonDown(std::string_view name) {
    if (VirtualButton* b = button(name))
        b->press(frame_);
    else
        reportUnregistered("button", name);
}

void VirtualInput::setButtonUp(std::string_view name) {
    if (VirtualButton* b = button(name))
        b->release(frame_);
    else
        reportUnregistered("button", name);
}

float VirtualInput::axisValue(std::string_view name) const {
    const VirtualAxis* a = axis(name);
    return a ? a->value() : 0.0f;
}
bool VirtualInput::buttonHeld(std::string_view name) const {
    const VirtualButton* b = button(name);
    return b && b->held();
}
bool VirtualInput::buttonDown(std::string_view name) const {
    const VirtualButton* b = button(name);
    return b && b->pressedIn(frame_.number);
}
bool VirtualInput::buttonUp(std::string_view name) const {
    const VirtualButton* b = button(name);
    return b && b->releasedIn(frame_.number);
}
bool VirtualInput::buttonDownInStep(std::string_view name) const {
    const VirtualButton* b = button(name);
    return b && b->pressedInStep(frame_.step);
}
bool VirtualInput::buttonUpInStep(std::string_view name) const {
    const VirtualButton* b = button(name);
    return b && b->releasedInStep(frame_.step);
}

} // namespace engine
