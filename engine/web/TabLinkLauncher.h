// The browser's ProcessLauncher for AppServices::openURL: the link opens in a new tab, without a way
// back to the game's page (noopener). Only what openURL lets through reaches it (http and https, a store
// link already turned into the store's web page); anything else is refused again here, so no other
// caller can open a javascript: or data: address in the page's name.
#pragma once

#include "engine/platform/ProcessLauncher.h"

namespace engine::web {

class TabLinkLauncher final : public ProcessLauncher {
public:
    // arguments: the opener's name (AppServices::urlOpener) and the link.
    bool launch(const std::vector<std::string>& arguments) override;
    int opened() const { return opened_; }

private:
    int opened_ = 0;
};

} // namespace engine::web
