// A small circular course for the race position tracker: numbered sensors round a circle, a
// storage, and racers that tests move by hand from sensor zone to sensor zone.
#pragma once

#include <cmath>
#include <vector>

#include "engine/core/Host.h"
#include "game/racing/Rankline_Lap.h"
#include "game/racing/Rankline_Position.h"
#include "game/racing/Rankline_PositionSensor.h"
#include "game/racing/Rankline_Storage.h"
#include "tests/support/TestHost.h"

namespace racingtest {

struct RanklineCourse {
    testsupport::TestHost& host;
    Rankline_Storage* storage = nullptr;
    std::vector<Rankline_PositionSensor*> sensors;
    float radius = 50;

    // `count` sensors numbered 1..count, counter-clockwise round a circle.
    RanklineCourse(testsupport::TestHost& h, int count) : host(h), count_(count) {
        engine::Object& store = host.createObject(Rankline_Storage::kObjectName);
        storage = &store.addComponent<Rankline_Storage>();
        for (int i = 1; i <= count; ++i) {
            engine::Object& o = host.createObject("Sensor" + std::to_string(i));
            o.transform().setPosition(pointAt(static_cast<float>(i)));
            auto& s = o.addComponent<Rankline_PositionSensor>();
            s.thisPosition = static_cast<float>(i);
            s.isFirst = i == 1;
            s.isLast = i == count;
            s.lastPosition = static_cast<float>(i - 1);
            s.nextPosition = static_cast<float>(i + 1);
            sensors.push_back(&s);
            storage->allPositionSensors.push_back(&s);
        }
    }

    // A point on the circle at sensor number `at` (fractions lie between sensors).
    engine::Vec3 pointAt(float at) const {
        float angle = 2.0f * 3.14159265f * (at - 1) / static_cast<float>(sensorCount());
        return {radius * std::cos(angle), 0, radius * std::sin(angle)};
    }
    int sensorCount() const { return count_; }

    struct Racer {
        engine::Object* object;
        Rankline_Position* pos;
        Rankline_Lap* lap;
    };
    Racer addRacer(const std::string& name, int lastLap = 3, bool freeze = true, float at = 1.2f) {
        engine::Object& o = host.createObject(name);
        o.transform().setPosition(pointAt(at));
        auto& pos = o.addComponent<Rankline_Position>();
        auto& lap = o.addComponent<Rankline_Lap>();
        lap.lastLap = lastLap;
        lap.freezeShownPosAtEnd = freeze;
        storage->positionScript.push_back(&pos);
        return {&o, &pos, &lap};
    }

    void place(const Racer& r, float at) { r.object->transform().setPosition(pointAt(at)); }
    // Moves the racer to `at` and runs a frame there.
    void drive(const Racer& r, float at) {
        place(r, at);
        host.runFrame(testsupport::kFrame);
    }
    // One full forward lap from just past the line round to just past it again.
    void lapForward(const Racer& r) {
        for (int k = 2; k <= sensorCount(); ++k) drive(r, static_cast<float>(k) + 0.1f);
        drive(r, 1.2f);
    }
    // Backwards over the line: from just past it to the last sensor's zone.
    void crossBackward(const Racer& r) {
        drive(r, 1.1f);
        drive(r, static_cast<float>(sensorCount()) + 0.1f);
    }

private:
    int count_;
};

} // namespace racingtest
