/*
 * Forwards hiding to the banner's network, when networkFor yields one.
 */
#include "kits/ads/BannerView.h"

#include "kits/ads/AdNetwork.h"

namespace kits::ads {

void BannerView::hide() {
    if (AdNetwork* network = networkFor("hide")) network->hide(*this);
}

} // namespace kits::ads
