/*
 * Builds the keypad card and wires it to a ParentalGate on the same canvas. Each button passes its
 * press to the gate, which is given the two labels and the panel to work with. The panel starts
 * switched off while the canvas carrying the gate stays active.
 */
#include "scenes/common/ParentalGatePanel.h"

#include <string>

#include "game/services/ParentalGate.h"
#include "scenes/common/SceneUi.h"

namespace scenes {
namespace {

// Above the menus (the focus ring draws at 90, so keys can walk the keypad), under the ads.
constexpr int kGateSortOrder = 85;

} // namespace

ParentalGate& buildParentalGate(engine::Host& host) {
    namespace palette = ui::palette;
    using ui::centred;
    engine::Object& canvas = ui::canvas(host, "ParentalGate", kGateSortOrder);
    auto& gate = canvas.addComponent<ParentalGate>();
    engine::Object& panel = ui::panel(canvas, "GatePanel", engine::RectTransformDesc::stretched(), palette::shade);
    engine::Object& card = ui::card(panel, "Card", centred({900, 560}), palette::paper);
    ui::label(card, "Title", centred({820, 70}, {0, 225}), "Ask a grown-up", 48, palette::berry);
    gate.question = &ui::label(card, "Question", centred({840, 50}, {0, 160}), "", 32, palette::ink);
    gate.typed = &ui::label(card, "Typed", centred({400, 70}, {0, 95}), "_ _ _", 52, palette::ink);
    // The button callbacks outlive this function, so they hold a Ref and check it on each press
    // instead of keeping a bare reference to the gate.
    engine::Ref<ParentalGate> held(gate);
    for (int digit = 0; digit <= 9; ++digit) {
        // 1 to 5 on the top row, 6 to 9 and 0 below, as on a phone's number row.
        const int slot = digit == 0 ? 9 : digit - 1;
        // Digit 7 has slot 6, so column 1 of the lower row: x = -150, y = -130. Digit 0 takes slot
        // 9, the last place, at x = 300.
        const float x = -300.0f + 150.0f * static_cast<float>(slot % 5);
        const float y = slot < 5 ? -10.0f : -130.0f;
        ui::button(card, "Digit" + std::to_string(digit), centred({120, 100}, {x, y}), std::to_string(digit),
                   palette::cloud,
                   [held, digit] {
                       if (ParentalGate* g = held.get()) g->BtnDigit(digit);
                   },
                   44);
    }
    ui::button(card, "BtnGateClose", centred({240, 70}, {0, -225}), "Not now", palette::sun,
               [held] {
                   if (ParentalGate* g = held.get()) g->BtnClose();
               },
               30);
    gate.panel = panel;
    panel.setActive(false);
    return gate;
}

} // namespace scenes
