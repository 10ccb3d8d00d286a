/*
 * Polls the shared promotion feed until this slot's entry can be shown, then puts the icon on the
 * image and links the button to the entry. The coroutine and ShowAdIcon hand over to each other:
 * the wait ends by showing, and showing too early goes back to waiting. Feed and entry are looked
 * up afresh at each step, not kept.
 */
#include "game/services/IconAdSlot.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/ServerIconAD.h"

void IconAdSlot::start() {
    setShown(false);
    startSequence(WaitForAdsToBeFetched());
}

void IconAdSlot::setShown(bool shown) {
    if (auto* image = getComponent<engine::Image>()) image->setEnabled(shown);
    if (auto* button = getComponent<engine::Button>()) button->setEnabled(shown);
}

engine::Sequence IconAdSlot::WaitForAdsToBeFetched() {
    for (;;) {
        ServerIconAD* feed = ServerIconAD::serverAdInstance.get();
        // With no feed yet, it looks again after 1 s; otherwise the feed sets the pace.
        co_await engine::waitSeconds(feed ? static_cast<float>(feed->waitTime) : 1.0f);
        // Read again because the feed may have gone or been replaced during the wait.
        feed = ServerIconAD::serverAdInstance.get();
        if (!feed || !feed->adsFetched) continue;
        auto ad = feed->entry(indexOfAd);
        // A missing or inactive entry ends the polling, and the slot stays hidden. An active entry
        // whose icon is not ready goes round the loop again.
        if (!ad || !ad->active) co_return;
        if (ad->ready) {
            ShowAdIcon();
            co_return;
        }
    }
}

void IconAdSlot::ShowAdIcon() {
    ServerIconAD* feed = ServerIconAD::serverAdInstance.get();
    auto ad = feed ? feed->entry(indexOfAd) : nullptr;
    // This method can also be called from outside the wait, so it checks readiness itself.
    if (!ad || !ad->ready) {
        startSequence(WaitForAdsToBeFetched());
        return;
    }
    if (auto* image = getComponent<engine::Image>()) image->setSprite(ad->spriteRunTime);
    showingAd = true;
    // Shown again (a bound call), the icon still opens its page once a tap.
    if (auto* button = getComponent<engine::Button>(); button && clickListener_ == 0) {
        clickListener_ = button->onClick().subscribe(*this, [this] { onclick(); });
    }
    setShown(true);
}

void IconAdSlot::onclick() {
    if (!showingAd) return;
    if (ServerIconAD* feed = ServerIconAD::serverAdInstance.get())
        if (auto ad = feed->entry(indexOfAd)) ad->CallIcon();
}
