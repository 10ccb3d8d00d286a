// A short line for the player on top of everything ("Screenshot saved"), gone after a few real
// seconds: the desktop says on screen what it also says in the terminal. One notice at a time; a new
// one replaces the text and starts its time again. It lets every tap through and survives scene
// loads and an app suspended under an ad.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace engine {

class Host;

class ScreenNotice : public Behaviour {
public:
    // Above the game's canvases and the ads.
    static constexpr int sortOrder = 31000;

    // Shows `text` for `realSeconds`; returns the notice shown.
    static ScreenNotice& show(Host& host, std::string text, double realSeconds = 2.5);
    // The notice on screen now, if any.
    static ScreenNotice* current(Host& host);

    const std::string& text() const;

protected:
    void update() override;

private:
    Ref<Text> text_;
    double hideAt_ = 0;
};

} // namespace engine
