/*
 * Draws small textures pixel by pixel and builds the flat square that can show one. The badges and
 * the water tile are each made on the first call, kept in a function's static and handed out by
 * reference, so later callers share the same textures and a change to one shows wherever it is
 * used. The square is built anew on each call, because its size is the caller's choice.
 */
#include "scenes/race/RacePaint.h"

#include <cmath>
#include <memory>

namespace scenes::racepaint {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Digits 1 to 8 on a 3 x 5 grid, top row first.
constexpr const char* kDigits[8][5] = {
    {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"}, {"###", "#..", "###", "#.#", "###"},
    {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"}};

// `place` must be 1 to 8, since it picks a row of kDigits unchecked. The digit fills 15 x 25
// pixels starting at column 8, row 3, which keeps it clear of the two-pixel rim.
engine::TexturePtr badge(int place, engine::Rgba8 background, engine::Rgba8 digit) {
    constexpr int size = 32, cell = 5, left = (size - 3 * cell) / 2, top = (size - 5 * cell) / 2;
    const engine::Rgba8 rim{255, 255, 255, 255};
    auto t = std::make_shared<engine::Texture>(size, size, background);
    t->name = "Place " + std::to_string(place);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (x < 2 || y < 2 || x >= size - 2 || y >= size - 2) {
                t->setPixel(x, y, rim);
                continue;
            }
            // Integer division rounds towards zero, so x = 5 gives (5 - 8) / 5 = 0, a seeming hit
            // on the first cell. The x >= left and y >= top tests below keep such pixels out of
            // the digit.
            int cx = (x - left) / cell, cy = (y - top) / cell;
            if (x >= left && y >= top && cx < 3 && cy < 5 && kDigits[place - 1][cy][cx] == '#') t->setPixel(x, y, digit);
        }
    return t;
}

} // namespace

const std::vector<engine::TexturePtr>& placeBadges() {
    static const std::vector<engine::TexturePtr> badges = [] {
        const engine::Rgba8 ink{40, 45, 75, 255}, white{255, 255, 255, 255};
        const engine::Rgba8 backgrounds[] = {{255, 205, 40, 255}, {205, 210, 220, 255}, {215, 130, 65, 255},
                                             {80, 145, 235, 255}, {70, 125, 215, 255},  {60, 105, 195, 255},
                                             {50, 90, 175, 255},  {40, 75, 155, 255}};
        std::vector<engine::TexturePtr> out;
        // The backgrounds are in place order, so `place - 1` picks both colour and digit. The
        // three pale medal colours take dark ink, the blues white.
        for (int place = 1; place <= 8; ++place)
            out.push_back(badge(place, backgrounds[place - 1], place <= 3 ? ink : white));
        return out;
    }();
    return badges;
}

engine::MeshPtr badgeQuad(float size) {
    auto mesh = std::make_shared<engine::Mesh>("Place badge");
    const float h = size * 0.5f;
    // Seen from behind (looking along +z) +x is to the right.
    mesh->setVertices({{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}});
    mesh->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->setUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // This corner order turns both triangles towards -z, in agreement with the normals; swapping
    // two indices would turn one away.
    mesh->setIndices({0, 2, 1, 0, 3, 2});
    return mesh;
}

engine::TexturePtr waterTile() {
    static const engine::TexturePtr tile = [] {
        constexpr int size = 64;
        auto t = std::make_shared<engine::Texture>(size, size);
        t->name = "Lake ripples";
        const engine::Rgba8 deep{50, 140, 218, 255}, mid{68, 160, 228, 255}, crest{135, 205, 245, 255};
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Wavy bands across the tile; every period divides the tile, so it repeats cleanly.
                float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
                // The inner sine bends the bands by up to 0.15 / 2 of the tile, about 5 pixels. At
                // x = 0, row 0 has wave 0 and is deep, row 4 has 0.71 and is mid, and row 8 has 1
                // and is crest.
                float wave = std::sin(kTwoPi * (2 * v + 0.15f * std::sin(kTwoPi * u)));
                float patch = std::sin(kTwoPi * u) * std::sin(kTwoPi * v);
                engine::Rgba8 c = wave > 0.96f ? crest : (wave + patch > 0.6f ? mid : deep);
                t->setPixel(x, y, c);
            }
        return t;
    }();
    return tile;
}

} // namespace scenes::racepaint
