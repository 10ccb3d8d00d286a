/*
 * Turns each draw call into a GuiCommand appended to the current host's GuiPass, stamped with the
 * colour set at that moment, so a later setColor leaves earlier commands as they were.
 */
#include "engine/render/Gui.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/render/GuiPass.h"

namespace engine {
namespace {
GuiPass* pass() {
    Host* host = Host::current();
    if (!host) {
        Log::error("Gui: drawing without a running host");
        return nullptr;
    }
    return &host->service<GuiPass>();
}
} // namespace

void Gui::drawTexture(const Rect& rect, const TexturePtr& texture) {
    if (!texture) return;
    if (GuiPass* p = pass()) p->add({GuiCommand::Kind::Texture, rect, texture, {}, p->color()});
}

void Gui::label(const Rect& rect, std::string_view text) {
    if (GuiPass* p = pass()) p->add({GuiCommand::Kind::Label, rect, nullptr, std::string(text), p->color()});
}

Color Gui::color() {
    // Asks for the host directly rather than through pass(), so reading the colour without a host
    // gives white and logs nothing.
    Host* host = Host::current();
    return host ? host->service<GuiPass>().color() : Color::white();
}

void Gui::setColor(const Color& c) {
    if (GuiPass* p = pass()) p->setColor(c);
}

} // namespace engine
