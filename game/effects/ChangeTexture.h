// The vehicle's paint: four skins on a shared material, one picked at random when the level
// starts (the first one in the boat levels), then cycled by the paint button.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/SeededRandom.h"

class ChangeTexture : public engine::Behaviour {
public:
    std::vector<engine::TexturePtr> textures;
    engine::MaterialPtr mat;
    int counter = 0;
    // The skin shown now; -1 after the last one, so the next step starts again at 0.
    int rand = 0;
    // The scene seeds the pick, so a level with the same inputs plays the same.
    std::uint64_t seed = 1;

    void ChangeVahicleTexture();
    void RandomTexture();

protected:
    void start() override;

private:
    void Show(int index);
    engine::SeededRandom random_;
};
