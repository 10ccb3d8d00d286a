// The local ad network's house ads, made from the promotion feed shipped with the game: each active
// entry for another app becomes its picture and its name, the name read off the picture's file name
// ("icons/sky-hopper.png" is "Sky Hopper"). A missing or damaged feed or picture is logged and left
// out: the ads then show fewer house ads, or plain placards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kits/ads/HouseAd.h"

std::vector<kits::ads::HouseAd> HouseAdsFromFeed(const std::filesystem::path& feedFile, const std::string& ownBundleId);
// "icons/sky-hopper.png" → "Sky Hopper".
std::string GameNameFromPicture(const std::string& pictureLink);
