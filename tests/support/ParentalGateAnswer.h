// Answers the scene's grown-ups' gate (ParentalGate) on its keypad, as a grown-up or a child would:
// the digits it asks for, or a wrong third digit. False when no gate is open.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/services/ParentalGate.h"
#include "tests/support/UiInput.h"

namespace testsupport {

inline bool answerParentalGate(TestHost& host, bool right = true) {
    ParentalGate* gate = ParentalGate::Static.get();
    if (!gate || !gate->IsOpen()) return false;
    std::string digits = gate->Expected();
    if (!right) digits.back() = digits.back() == '9' ? '0' : static_cast<char>(digits.back() + 1);
    std::function<engine::Object*(engine::Object&, const std::string&)> find = [&](engine::Object& o,
                                                                                   const std::string& name) {
        if (o.name() == name) return &o;
        for (engine::Transform* child : o.transform().children())
            if (engine::Object* found = find(child->object(), name)) return found;
        return static_cast<engine::Object*>(nullptr);
    };
    for (char digit : digits) {
        engine::Object* key = find(gate->object(), std::string("Digit") + digit);
        if (!key) return false;
        tapButton(host, *key->getComponent<engine::Button>());
    }
    return true;
}

} // namespace testsupport
