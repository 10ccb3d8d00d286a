/*
 * Chooses an index into `textures` and puts that skin on the shared material. `rand` carries the
 * index from the random pick to the later steps, and both go through Show.
 */
#include "game/effects/ChangeTexture.h"

#include "game/SceneArray.h"
#include "game/progress/_PlayerPrefs.h"

void ChangeTexture::start() {
    counter = 0;
    random_.reseed(seed);
    // These levels show skin 0 without touching `rand`.
    const int level = _PlayerPrefs::GetCurrentLevelNumber();
    if (level == 3 || level == 6 || level == 9 || level == 12)
        Show(0);
    else
        RandomTexture();
}

void ChangeTexture::RandomTexture() {
    if (textures.empty()) {
        engine::Log::error("ChangeTexture: textures is empty");
        return;
    }
    // The remainder keeps the pick between 0 and size - 1; the empty check above also keeps this
    // from dividing by zero.
    rand = static_cast<int>(random_.next() % static_cast<std::uint32_t>(textures.size()));
    Show(rand);
    if (rand == 3) rand = -1;
}

void ChangeTexture::ChangeVahicleTexture() {
    // From 2 this shows 3 and stores -1, so the next call shows 0.
    rand += 1;
    Show(rand);
    if (rand == 3) rand = -1;
}

void ChangeTexture::Show(int index) {
    const engine::TexturePtr* skin = game::sceneValue(textures, index, "ChangeTexture", "textures");
    if (skin && mat) mat->setMainTexture(*skin);
}
