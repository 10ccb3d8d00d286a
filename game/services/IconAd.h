// One entry of the promotion feed: the promoted app, whether it runs, where its icon is, and
// once the icon has downloaded, the icon as a sprite.
#pragma once

#include <string>

#include "engine/platform/JsonField.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

struct IconAd {
    int id = 0;
    std::string bundle_id;
    std::string image_url;
    bool active = false;
    std::string image_link;
    std::string hit_link;
    engine::TexturePtr myTexture;
    bool ready = false;
    engine::SpritePtr spriteRunTime;

    // The fields read from one feed object, by key; other keys are ignored.
    static const engine::JsonFields<IconAd>& fields();
    // A new entry from one JSON object; a malformed text gives an entry with no values (logged).
    static IconAd CreateIconFromJSON(const std::string& jsonString);
    // The store page of the promoted app: the store host setting followed by `bundle_id`,
    // percent-encoded so that no feed text can change what the link opens.
    std::string storePageUrl() const;
    void CallIcon() const;
};
