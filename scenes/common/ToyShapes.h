// Low-poly toy shapes for the gameplay scenes: coloured blocks, balls, cylinders and rings with
// an optional collider, and one shared material per colour so a level's thousand blocks cost a
// handful of materials.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Host.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace scenes::toy {

namespace colours {
inline constexpr engine::Color red{0.92f, 0.26f, 0.24f, 1};
inline constexpr engine::Color orange{0.98f, 0.58f, 0.16f, 1};
inline constexpr engine::Color yellow{1.0f, 0.84f, 0.18f, 1};
inline constexpr engine::Color green{0.38f, 0.76f, 0.30f, 1};
inline constexpr engine::Color darkGreen{0.20f, 0.55f, 0.25f, 1};
inline constexpr engine::Color teal{0.16f, 0.70f, 0.68f, 1};
inline constexpr engine::Color blue{0.22f, 0.50f, 0.92f, 1};
inline constexpr engine::Color purple{0.58f, 0.36f, 0.86f, 1};
inline constexpr engine::Color pink{0.96f, 0.52f, 0.72f, 1};
inline constexpr engine::Color brown{0.62f, 0.42f, 0.26f, 1};
inline constexpr engine::Color wood{0.82f, 0.62f, 0.40f, 1};
inline constexpr engine::Color cream{0.98f, 0.94f, 0.84f, 1};
inline constexpr engine::Color grey{0.55f, 0.57f, 0.62f, 1};
inline constexpr engine::Color asphalt{0.30f, 0.31f, 0.36f, 1};
inline constexpr engine::Color white{0.97f, 0.97f, 0.97f, 1};
inline constexpr engine::Color ink{0.15f, 0.18f, 0.30f, 1};
} // namespace colours

enum class Solid { None, Static, Trigger };

// One shared material per colour (and a textured one per texture).
engine::MaterialPtr paint(engine::Color colour);

// A block `size` centred at `position` (local to `parent`, or world for a root), turned by
// `euler` degrees, with a box collider when asked.
engine::Object& block(engine::Host& host, engine::Transform* parent, const std::string& name, engine::Vec3 size,
                      engine::Vec3 position, engine::Color colour, Solid solid = Solid::Static,
                      engine::Vec3 euler = {0, 0, 0});
engine::Object& ball(engine::Host& host, engine::Transform* parent, const std::string& name, float radius,
                     engine::Vec3 position, engine::Color colour, Solid solid = Solid::Static);
// Upright along y; the collider is a box around it.
engine::Object& column(engine::Host& host, engine::Transform* parent, const std::string& name, float radius,
                       float height, engine::Vec3 position, engine::Color colour, Solid solid = Solid::Static);
// Just the look: a mesh and a material on a new object.
engine::Object& shape(engine::Host& host, engine::Transform* parent, const std::string& name, engine::MeshPtr mesh,
                      engine::MaterialPtr material, engine::Vec3 position, engine::Vec3 euler = {0, 0, 0});

// A ramp of `length` x `width` rising `height` along its forward, its low edge at `position`
// on the ground, facing `yaw` degrees.
engine::Object& ramp(engine::Host& host, engine::Transform* parent, const std::string& name, engine::Vec3 position,
                     float yaw, float length, float width, float height, engine::Color colour);

} // namespace scenes::toy
