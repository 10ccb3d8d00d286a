/*
 * Builds a question from random digits spelled as words, compares the typed digits with it and
 * runs a stored callback on a match. Ask stores the callback and opens the panel, BtnDigit
 * collects digits until the count is full, and Close drops the callback and hides the panel. The
 * panel's active flag is the open state, so a gate without a panel ignores its keypad.
 */
#include "game/services/ParentalGate.h"

#include <array>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace {

constexpr std::array<const char*, 10> kDigitWords = {"zero", "one", "two",   "three", "four",
                                                     "five", "six", "seven", "eight", "nine"};

} // namespace

void ParentalGate::awake() {
    Static = engine::Ref<ParentalGate>(this);
    // A new question each time and each run, so the answer cannot be learnt by heart.
    random_.seed(std::random_device{}());
    if (engine::Object* p = panel.get()) p->setActive(false);
}

void ParentalGate::Ask(std::function<void()> onPassed) {
    // Asking again while the gate is open replaces both the question and the callback; the earlier
    // callback never runs.
    onPassed_ = std::move(onPassed);
    expected_.clear();
    entered_.clear();
    std::string words;
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < kDigits; ++i) {
        const int d = digit(random_);
        expected_ += static_cast<char>('0' + d);
        words += (i ? ", " : "") + std::string(kDigitWords[static_cast<std::size_t>(d)]);
    }
    if (engine::Text* q = question.get()) q->setText("Type the numbers: " + words);
    ShowTyped();
    if (engine::Object* p = panel.get()) p->setActive(true);
}

void ParentalGate::BtnDigit(int digit) {
    if (!IsOpen() || digit < 0 || digit > 9) return;
    entered_ += static_cast<char>('0' + digit);
    ShowTyped();
    // With "472" expected, 4 and 7 return here; the third digit goes on to the comparison.
    if (static_cast<int>(entered_.size()) < kDigits) return;
    const bool passed = entered_ == expected_;
    // Taken out before Close, which clears the stored callback. It runs after Close, so a callback
    // that asks again does not have its new question shut.
    std::function<void()> leave = std::move(onPassed_);
    Close();
    if (passed && leave) leave();
    if (!passed) engine::Log::info("ParentalGate: wrong answer, the gate closed");
}

void ParentalGate::BtnClose() { Close(); }

bool ParentalGate::IsOpen() const {
    const engine::Object* p = panel.get();
    return p && p->activeSelf();
}

void ParentalGate::Close() {
    onPassed_ = nullptr;
    entered_.clear();
    if (engine::Object* p = panel.get()) p->setActive(false);
}

// Fills the places not typed yet with underscores: "47" shows as "4 7 _".
void ParentalGate::ShowTyped() {
    std::string shown;
    for (int i = 0; i < kDigits; ++i) {
        if (i) shown += ' ';
        shown += i < static_cast<int>(entered_.size()) ? entered_[static_cast<std::size_t>(i)] : '_';
    }
    if (engine::Text* t = typed.get()) t->setText(shown);
}

void ParentalGate::OpenOutsideLink(const std::string& url) {
    ParentalGate* gate = Static.get();
    if (!gate) {
        engine::Log::error("ParentalGate: this scene has no gate, so \"" + url + "\" stays closed");
        return;
    }
    // Captured by value, because the callback runs after this call has returned.
    gate->Ask([url] {
        if (engine::Host* host = engine::Host::current()) host->service<engine::PlatformServices>().app().openURL(url);
    });
}
