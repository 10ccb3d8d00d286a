// Cost of routing one pointer event over a canvas of 500 UI objects (panels of buttons with
// labels under a fade panel that lets pointers through), and of laying such a canvas out anew.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/PointerEvent.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"

using namespace engine;

namespace {

// 10 panels of 16 buttons with a label each, plus the panels' backgrounds and a fade panel:
// 10 * (1 + 16 * 3) + 10 = 500 objects under the canvas.
struct Menu {
    Host host;
    std::vector<Vec2> taps;
    int clicks = 0;

    Menu() {
        Log::setEcho(false);
        host.service<Screen>().setSize(1920, 1080);
        Object& canvas = host.createObject("Canvas");
        canvas.addComponent<Canvas>(CanvasDesc{.referenceResolution = {1280, 720}});
        for (int p = 0; p < 10; ++p) {
            // A strip 70 units tall across the canvas, one above the other.
            Object& panel = host.createObject("Panel", &canvas.transform());
            panel.addComponent<RectTransform>(
                RectTransformDesc{{0, 0}, {1, 0}, {0.5f, 0}, {0, 70}, {0, 15.0f + 70.0f * p}});
            panel.addComponent<Image>();
            for (int i = 0; i < 16; ++i) {
                Object& holder = host.createObject("Slot", &panel.transform());
                holder.addComponent<RectTransform>(
                    RectTransformDesc{{0, 0}, {0, 0}, {0, 0}, {70, 60}, {16.0f + 78.0f * i, 5}});
                Object& b = host.createObject("Button", &holder.transform());
                b.addComponent<RectTransform>(RectTransformDesc::stretched());
                b.addComponent<Image>();
                b.addComponent<Button>().onClick().subscribe([this] { ++clicks; });
                Object& label = host.createObject("Label", &b.transform());
                label.addComponent<RectTransform>(RectTransformDesc::stretched());
                label.addComponent<Text>(TextDesc{.text = "Level"});
            }
        }
        for (int i = 0; i < 9; ++i)
            host.createObject("Spacer", &canvas.transform());
        Object& fade = host.createObject("Fade", &canvas.transform());
        fade.addComponent<RectTransform>(RectTransformDesc::stretched());
        fade.addComponent<Image>();
        fade.addComponent<CanvasGroup>(CanvasGroupDesc{.alpha = 0, .blocksRaycasts = false});
        // Taps over buttons of every panel, the lowest panel (deepest search) first.
        for (int p = 0; p < 10; ++p)
            for (int i = 0; i < 16; i += 5)
                taps.push_back(Vec2{(51.0f + 78.0f * i) * 1.5f, (50.0f + 70.0f * p) * 1.5f});
        host.runFrame(0.0);
    }
};

void BM_PointerEventOverFiveHundredObjects(benchmark::State& state) {
    Menu menu;
    auto& ui = menu.host.service<UiService>();
    state.counters["ui_objects"] = static_cast<double>(ui.layout().elementCount() - 1);
    std::size_t next = 0;
    for (auto _ : state) {
        const Vec2 at = menu.taps[next++ % menu.taps.size()];
        ui.route({PointerPhase::Pressed, 0, at});
        ui.route({PointerPhase::Released, 0, at});
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["seconds_per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (menu.clicks != static_cast<int>(state.iterations())) state.SkipWithError("taps did not click");
}
BENCHMARK(BM_PointerEventOverFiveHundredObjects);

// A frame of the game: the 3D world has moved (here one object outside the UI) before the
// event, so the layout must first make sure its trees are unchanged.
void BM_PointerEventAfterTheWorldMoved(benchmark::State& state) {
    Menu menu;
    auto& ui = menu.host.service<UiService>();
    Object& car = menu.host.createObject("Car");
    std::size_t next = 0;
    float x = 0;
    for (auto _ : state) {
        car.transform().setPosition({x += 0.01f, 0, 0});
        const Vec2 at = menu.taps[next++ % menu.taps.size()];
        ui.route({PointerPhase::Pressed, 0, at});
        ui.route({PointerPhase::Released, 0, at});
    }
    state.counters["seconds_per_press_and_release"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (ui.layout().buildCount() > 2) state.SkipWithError("the world moving rebuilt the UI layout");
}
BENCHMARK(BM_PointerEventAfterTheWorldMoved);

// The same canvas laid out from scratch, as after any change to it (once a frame at most).
void BM_LayoutOfFiveHundredObjects(benchmark::State& state) {
    Menu menu;
    auto& ui = menu.host.service<UiService>();
    for (auto _ : state) {
        ui.markDirty();
        benchmark::DoNotOptimize(ui.layout().elementCount());
    }
    state.counters["seconds_per_layout"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutOfFiveHundredObjects);

} // namespace
