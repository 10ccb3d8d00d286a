/*
 * Builds a small canvas once, with a strip and a text line under it, and reuses it for later
 * notices. show() fills in the text, sets a deadline in real time and activates the object;
 * update() deactivates the object once the deadline passes. The hidden object stays in place, so
 * current() has to check for activity and not just existence.
 */
#include "engine/ui/ScreenNotice.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/render/ShapeTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr const char* kName = "ScreenNotice";

} // namespace

ScreenNotice* ScreenNotice::current(Host& host) {
    for (ScreenNotice* notice : host.findObjectsOfType<ScreenNotice>())
        if (notice->object().activeInHierarchy()) return notice;
    return nullptr;
}

ScreenNotice& ScreenNotice::show(Host& host, std::string text, double realSeconds) {
    ScreenNotice* notice = nullptr;
    for (ScreenNotice* existing : host.findObjectsOfType<ScreenNotice>()) notice = existing;
    if (!notice) {
        Object& canvas = host.createObject(kName);
        canvas.dontDestroyOnLoad();
        canvas.addComponent<Canvas>(CanvasDesc{.sortOrder = sortOrder, .scaleMode = CanvasScaleMode::ConstantPixelSize});
        canvas.addComponent<RectTransform>(RectTransformDesc::stretched());
        Object& strip = host.createObject("Strip", &canvas.transform());
        strip.addComponent<RectTransform>(
            RectTransformDesc{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {520, 64}, {0, 40}});
        strip.addComponent<Image>(ImageDesc{.sprite = ShapeTextures::roundedBox(20),
                                            .color = Color{0.1f, 0.1f, 0.15f, 0.85f},
                                            .type = ImageType::Sliced,
                                            .raycastTarget = false});
        Object& line = host.createObject("Text", &strip.transform());
        line.addComponent<RectTransform>(RectTransformDesc::stretched());
        notice = &canvas.addComponent<ScreenNotice>();
        // TextDesc catches pointers by default, so this has to be switched off or the line would
        // take taps meant for what lies below.
        notice->text_ = line.addComponent<Text>(TextDesc{.text = {},
                                                         .color = Color::white(),
                                                         .fontSize = 28,
                                                         .alignment = TextAnchor::MiddleCenter,
                                                         .font = "default",
                                                         .raycastTarget = false});
        notice->setRunsWhileSuspended(true);
    }
    // A newly built line starts empty, so the first notice gets its text here too.
    if (Text* t = notice->text_.get()) t->setText(std::move(text));
    // A repeated call moves the deadline: 2.5 seconds asked at 100.0 ends at 102.5, and asked
    // again at 101.0 ends at 103.5.
    notice->hideAt_ = host.time().realTimeAsDouble() + realSeconds;
    notice->object().setActive(true);
    return *notice;
}

const std::string& ScreenNotice::text() const {
    // The result is a reference, so the fallback must outlive the call.
    static const std::string none;
    const Text* t = text_.get();
    return t ? t->text() : none;
}

void ScreenNotice::update() {
    if (host().time().realTimeAsDouble() >= hideAt_) object().setActive(false);
}

} // namespace engine
