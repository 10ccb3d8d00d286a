// Low-poly toy pieces for the scenes' decoration: a coloured mesh on its own child object,
// so the bone or pivot it hangs from stays free for animation.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Host.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace scenes {

engine::MaterialPtr toyMaterial(engine::Color color);
// A mesh object under `parent` at `localPosition`, drawn with `material`.
engine::Object& toyPart(engine::Object& parent, const std::string& name, engine::MeshPtr mesh,
                        engine::MaterialPtr material, engine::Vec3 localPosition = {0, 0, 0});
engine::Object& toyPart(engine::Object& parent, const std::string& name, engine::MeshPtr mesh, engine::Color color,
                        engine::Vec3 localPosition = {0, 0, 0});
// A decoration's root named `name` at world `position` (under `parent` when given), filled by
// `fill` inside one build, so the behaviours it adds wake once their fields are set.
engine::Object& buildDecoration(engine::Host& host, const std::string& name, engine::Vec3 position,
                                const std::function<void(engine::Object& root)>& fill,
                                engine::Transform* parent = nullptr);
// An empty pivot (a bone, a target point) under `parent`.
engine::Object& pivot(engine::Object& parent, const std::string& name, engine::Vec3 localPosition);

} // namespace scenes
