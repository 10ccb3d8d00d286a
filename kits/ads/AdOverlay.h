// One ad of the local network drawn on the overlay canvas: it owns its UI objects (removed with it) and
// tells the network what the player did through the callback it was given.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "kits/ads/Ad.h"

namespace engine {
class Object;
} // namespace engine

namespace kits::ads {

enum class OverlayAction {
    // The close button of a full-screen ad.
    Close,
    // The ad itself was tapped: the player follows it.
    Click,
    // A rewarded ad stayed on screen to the end of its countdown.
    Watched,
};

class AdOverlay {
public:
    using ActionHandler = std::function<void(Ad&, OverlayAction)>;

    virtual ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // The ad, while someone still holds it.
    std::shared_ptr<Ad> ad() const { return ad_.lock(); }
    bool isFor(const Ad& ad) const { return ad_.lock().get() == &ad; }
    // The overlay's root object; empty once it was destroyed from outside (host shutdown).
    engine::Object* object() const { return object_.get(); }
    // Whether the ad should still be drawn (it is held, and on screen by its own state).
    virtual bool wanted() const = 0;
    // Once a frame, with the host's real seconds since start.
    virtual void tick(double /*realSeconds*/) {}
    // A close key (Escape, Enter, a pad's A or B) was pressed: a full-screen ad whose close button
    // is open closes as if it was tapped. False when nothing closed.
    virtual bool closeByKey() { return false; }

protected:
    AdOverlay(const std::shared_ptr<Ad>& ad, engine::Object& object, ActionHandler onAction);
    // Passes the action on for the ad, if it is still held.
    void act(OverlayAction action) const;
    // A callable for a button that acts while this overlay's ad is held (the button may outlive it
    // for the rest of the frame).
    std::function<void()> actionFor(OverlayAction action) const;

private:
    std::weak_ptr<Ad> ad_;
    engine::Ref<engine::Object> object_;
    // Shared with the buttons' listeners, which may run after this overlay is gone.
    std::shared_ptr<ActionHandler> onAction_;
};

} // namespace kits::ads
