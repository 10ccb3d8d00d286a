// The registry of virtual axes and buttons by name that on-screen controls publish into and
// the named-input queries read. Registration is counted: several controls may publish one name
// (two pedals on "Vertical"), and the name stays until the last of them unregisters it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/input/InputFrame.h"
#include "engine/input/NameMap.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualButton.h"

namespace engine {

class VirtualInput {
public:
    explicit VirtualInput(const InputFrame& frame) : frame_(frame) {}
    VirtualInput(const VirtualInput&) = delete;
    VirtualInput& operator=(const VirtualInput&) = delete;

    // The returned reference stays valid until the matching unregister.
    VirtualAxis& registerAxis(std::string_view name);
    void unregisterAxis(std::string_view name);
    VirtualButton& registerButton(std::string_view name);
    void unregisterButton(std::string_view name);
    bool axisExists(std::string_view name) const { return axes_.find(name) != axes_.end(); }
    bool buttonExists(std::string_view name) const { return buttons_.find(name) != buttons_.end(); }
    VirtualAxis* axis(std::string_view name) const;
    VirtualButton* button(std::string_view name) const;

    // Writing to a name nobody registered is a set-up fault: logged once per name, ignored.
    void setAxis(std::string_view name, float value);
    void setAxisPositive(std::string_view name) { setAxis(name, 1); }
    void setAxisNegative(std::string_view name) { setAxis(name, -1); }
    void setAxisZero(std::string_view name) { setAxis(name, 0); }
    void setButtonDown(std::string_view name);
    void setButtonUp(std::string_view name);

    // 0 / false for names that are not registered.
    float axisValue(std::string_view name) const;
    bool buttonHeld(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    // Pressed / released since the last fixed step (the step view).
    bool buttonDownInStep(std::string_view name) const;
    bool buttonUpInStep(std::string_view name) const;

    const InputFrame& frame() const { return frame_; }

private:
    void reportUnregistered(std::string_view kind, std::string_view name);

    template <class T> struct Registered {
        std::unique_ptr<T> item;
        int registrations = 0;
    };

    const InputFrame& frame_;
    NameMap<Registered<VirtualAxis>> axes_;
    NameMap<Registered<VirtualButton>> buttons_;
    std::unordered_set<std::string> reported_;
};

} // namespace engine
