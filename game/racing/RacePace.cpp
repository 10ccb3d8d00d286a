#include "game/racing/RacePace.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Host.h"
#include "game/racing/Rankline_Lap.h"
#include "game/racing/Rankline_Position.h"
#include "game/racing/Rankline_PositionSensor.h"
#include "game/racing/Rankline_Storage.h"
#include "game/racing/StartRace.h"
#include "kits/vehicles/AIDriver.h"

namespace {
// The share of an opponent's straight-line speed it makes good round a course's bends: a pace
// share of 1 takes it along the course at about this share of that speed.
constexpr float kCourseShare = 0.85f;
} // namespace

void RacePace::start() {
    const Rankline_Storage* s = storage.get();
    if (!s) return;
    sensors_ = static_cast<int>(std::lround(s->lastPositionNumber - s->firstPositionNumber)) + 1;
    // The sensors stand in a closed chain at even steps: the lap's length over their number.
    float lap = 0;
    const auto& all = s->allPositionSensors;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Rankline_PositionSensor* a = all[i].get();
        const Rankline_PositionSensor* b = all[(i + 1) % all.size()].get();
        if (a && b) lap += glm::distance(a->transform().position(), b->transform().position());
    }
    spacing_ = sensors_ > 0 ? lap / static_cast<float>(sensors_) : 0.0f;
}

float RacePace::progressOf(const Rankline_Position& racer) const {
    const Rankline_Storage* s = storage.get();
    if (!s || sensors_ <= 0) return 0;
    const int laps = racer.currentLapNumber - racer.lapsGoneBack - 1;
    // The progress share runs over the two legs either side of the nearest sensor: half-way is
    // the sensor itself.
    const float withinLap =
        racer.currentNearestPosition - s->firstPositionNumber + 2.0f * (racer.percentageDist - 0.5f);
    return (static_cast<float>(laps) * static_cast<float>(sensors_) + withinLap) * spacing_;
}

float RacePace::gapOf(const kits::vehicles::AIDriver& opponent) const {
    const Rankline_Position* me = player.get();
    const auto* them = opponent.getComponent<Rankline_Position>();
    if (!me || !them) return 0;
    return progressOf(*them) - progressOf(*me);
}

void RacePace::beginFollowing() {
    following_ = true;
    playerLast_ = progressOf(*player);
    // The player is only setting off: the opponents start from the bottom of their band.
    playerPace_ = 0;
    for (const auto& ref : opponents)
        if (const kits::vehicles::AIDriver* driver = ref.get())
            playerPace_ = std::max(playerPace_, driver->straightSpeed() * kCourseShare * band.slowest);
}

void RacePace::fixedUpdate() {
    const StartRace* race = StartRace::Static.get();
    const Rankline_Position* me = player.get();
    if (!race || !race->started() || !me || me->hasFinished || sensors_ <= 0) return;
    if (!following_) beginFollowing();
    const float dt = time().fixedDeltaTime();
    if (!(dt > 0)) return;
    const float mine = progressOf(*me);
    const float follow = band.followSeconds > dt ? dt / band.followSeconds : 1.0f;
    playerPace_ += follow * ((mine - playerLast_) / dt - playerPace_);
    playerLast_ = mine;

    const float step = band.changePerSecond * dt;
    for (const auto& ref : opponents) {
        kits::vehicles::AIDriver* driver = ref.get();
        const auto* racer = driver ? driver->getComponent<Rankline_Position>() : nullptr;
        const auto* lap = driver ? driver->getComponent<Rankline_Lap>() : nullptr;
        if (!racer || (lap && lap->hasFinished)) continue;
        const float pacePerShare = std::max(driver->straightSpeed() * kCourseShare, 0.5f);
        const float wanted = playerPace_ * band.shareOfPlayerPace(progressOf(*racer) - mine) / pacePerShare;
        const float share = std::clamp(wanted, band.slowest, band.fastest);
        driver->paceFactor = std::clamp(share, driver->paceFactor - step, driver->paceFactor + step);
    }
}
