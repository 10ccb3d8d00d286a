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
    const float withinLap = racer.currentNearestPosition - s->firstPositionNumber + 2.0f * (racer.percentageDist - 0.5f);
    return (static_cast<float>(laps) * static_cast<float>(sensors_) + withinLap) * spacing_;
}

float RacePace::gapOf(const kits::vehicles::AIDriver& opponent) const {
    const Rankline_Position* me = player.get();
    const auto* them = opponent.getComponent<Rankline_Position>();
    if (!me || !them) return 0;
    return progressOf(*them) - progressOf(*me);
}

void RacePace::fixedUpdate() {
    const StartRace* race = StartRace::Static.get();
    const Rankline_Position* me = player.get();
    if (!race || !race->started() || !me || me->hasFinished || sensors_ <= 0) return;
    const float step = band.changePerSecond * time().fixedDeltaTime();
    for (const auto& ref : opponents) {
        kits::vehicles::AIDriver* driver = ref.get();
        if (!driver) continue;
        const auto* lap = driver->getComponent<Rankline_Lap>();
        if (lap && lap->hasFinished) continue;
        const float wanted = band.shareAt(gapOf(*driver));
        driver->paceFactor = std::clamp(wanted, driver->paceFactor - step, driver->paceFactor + step);
    }
}
