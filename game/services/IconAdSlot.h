// One icon placement of the more-games panel: hidden until the feed entry at `indexOfAd` has
// its icon, then shows it; a tap opens the promoted app's store page.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class IconAdSlot : public engine::Behaviour {
public:
    int indexOfAd = 0;
    bool showingAd = false;

    engine::Sequence WaitForAdsToBeFetched();
    void ShowAdIcon();
    void onclick();

protected:
    void start() override;

private:
    void setShown(bool shown);
    engine::EventToken clickListener_ = 0;
};
