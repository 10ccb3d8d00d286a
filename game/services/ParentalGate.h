// The grown-ups' gate that stands before everything that leaves the game (the privacy-policy page,
// "Rate us", the more-games store pages): a short question a child cannot answer by tapping at random.
// It asks for three digits spelled out in words ("Type four, seven, two") on a keypad of ten; the
// third digit decides. The right answer opens the link; a wrong one, or "Not now", just closes the
// gate: it never blocks play. Each scene that can leave the game holds one (`Static`).
#pragma once

#include <functional>
#include <random>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class ParentalGate : public engine::Behaviour {
public:
    static constexpr int kDigits = 3;

    // The gate's panel (hidden until asked), the question and the digits typed so far.
    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Text> question;
    engine::Ref<engine::Text> typed;
    static inline engine::Ref<ParentalGate> Static;

    // Opens the gate with a new question; `onPassed` runs once if it is answered right.
    void Ask(std::function<void()> onPassed);
    // Keypad button `digit` (0 to 9).
    void BtnDigit(int digit);
    // "Not now".
    void BtnClose();
    bool IsOpen() const;
    // The digits the open question asks for, as text ("472").
    const std::string& Expected() const { return expected_; }

    // Opens `url` outside the game once a grown-up has passed the scene's gate. A scene without a
    // gate opens nothing (a logged set-up fault): nothing leaves the game unguarded.
    static void OpenOutsideLink(const std::string& url);

protected:
    void awake() override;

private:
    void Close();
    void ShowTyped();

    std::function<void()> onPassed_;
    std::string expected_;
    std::string entered_;
    std::mt19937 random_;
};
