// How far a race's opponents give way to the player: the share of their own pace they drive at
// when level with the player, how much they ease off when far ahead and press on when the player
// is well ahead. Set per race in the scene; a faster race has a narrower band.
#pragma once

struct PaceBand {
    // Pace share level with the player: below 1, a player who keeps up without mistakes comes
    // past and wins.
    float level = 0.9f;
    // Pace share `easeOffGap` metres or more ahead of the player.
    float slowest = 0.7f;
    float easeOffGap = 30;
    // Pace share with the player `pressOnGap` metres or more ahead.
    float fastest = 1.1f;
    float pressOnGap = 30;
    // How fast the share may change (per second of game time), so no opponent brakes hard.
    float changePerSecond = 0.25f;

    // The pace share for an opponent `gap` metres ahead of the player (negative: behind).
    float shareAt(float gap) const;
};
