// How a race's opponents follow the player: each drives at the player's own pace (its average
// over the last few seconds) a little slower the further it is ahead of its place a few metres
// behind the player, a little quicker the further behind that place, but never outside a band of
// its own pace. A steady player of any skill so leads by about `lead` metres, a mistake costs
// some of it, and a player quicker than the band allows pulls away. Set per race in the scene;
// a faster race has a narrower band.
#pragma once

struct PaceBand {
    // Metres the opponents settle behind a player who keeps a steady pace.
    float lead = 10;
    // Share of the player's pace given up (or added) per metre ahead of (behind) that place.
    float stiffness = 0.01f;
    // Seconds of game time the player's pace is averaged over: the longer, the more a slip is
    // forgiven before the opponents slow to match it.
    float followSeconds = 6;
    // The band: shares of an opponent's own pace (as its skill makes it) it keeps within.
    float slowest = 0.5f;
    float fastest = 1.05f;
    // How fast the share may change (per second of game time), so no opponent brakes hard.
    float changePerSecond = 0.25f;

    // The pace an opponent `gap` metres ahead of the player (negative: behind) drives at, as a
    // share of the player's pace.
    float shareOfPlayerPace(float gap) const;
};
