#include <cmath>

#include "tests/kits/vehicles/CarWorld.h"

using cartest::CarWorld;
using engine::Key;

TEST_F(CarWorld, SmokeDrive) {
    placeCar();
    std::printf("settled y=%.3f grounded=%d up=%.3f\n", position().y, controller->wheels()->groundedCount(), car->transform().up().y);
    hold(Key::UpArrow);
    for (int i = 0; i < 8; ++i) {
        drive(0.5);
        std::printf("t=%.1f z=%.2f x=%.2f v=%.2f y=%.3f\n", 0.5 * (i + 1), position().z, position().x, speed(), position().y);
    }
    hold(Key::LeftArrow);
    for (int i = 0; i < 6; ++i) {
        drive(0.5);
        std::printf("turn t=%.1f heading=%.1f v=%.2f up=%.3f steer=%.1f\n", 0.5 * (i + 1), heading(), speed(), car->transform().up().y, controller->steerAngle());
    }
    hold(Key::LeftArrow, false);
    hold(Key::UpArrow, false);
    hold(Key::DownArrow);
    for (int i = 0; i < 6; ++i) {
        drive(0.5);
        std::printf("brake t=%.1f v=%.2f\n", 0.5 * (i + 1), speed());
    }
}
