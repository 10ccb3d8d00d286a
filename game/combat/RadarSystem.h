// The HUD's radar: a camera hanging above the player's helicopter, looking straight down with
// the helicopter's heading at the top, drawn into a 200 x 200 pixel square at the bottom left of
// the screen. Over it each registered enemy inside the range gets an icon where the camera sees
// it, and each one outside an arrow at the edge pointing its way; a compass and a marker for the
// main view's direction turn with the helicopter. The spawn hub switches it on and off with the
// player's helicopter.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/combat/EnemyMap.h"
#include "game/combat/IPlayerGhost.h"
#include "game/combat/RadarTypeInfo.h"

class AdventureBehaviour;

namespace Heliwing::Radar {

class RadarItem;

class RadarSystem : public engine::Behaviour, public Heliwing::Controllers::IPlayerGhost {
public:
    static inline engine::Ref<RadarSystem> runtime;
    // The radar's square on the screen, in pixels from the bottom-left corner.
    static constexpr float kViewPixels = 200;

    engine::Ref<engine::Object> PlayerTarget;
    // The main view; the host's main camera when not set.
    engine::Ref<engine::Object> PlayerCamera;
    float RadarDistance = 100;
    engine::Ref<engine::Image> Backgroung;
    engine::Ref<engine::Object> PlayerView;
    engine::Ref<engine::Object> Compass;
    engine::Prefab EnemyTarget;
    engine::Prefab EnemyPoint;
    engine::Ref<engine::Object> Root;
    std::vector<Heliwing::Radar::RadarTypeInfo> RadarTypeInfo;
    // In registration order.
    std::vector<std::pair<engine::Ref<engine::Object>, EnemyMap>> EnemyList;

    void AddTarget(RadarItem* enemy);
    void AddTarget(engine::Object* enemy);
    void AddTarget(engine::Object* enemy, RadarTargetType type);
    void OnEnemyDestroy(AdventureBehaviour& obj);
    EnemyMap CreateEnemyInfo(RadarTargetType type);
    const Heliwing::Radar::RadarTypeInfo& GetIconInfo(RadarTargetType type) const;
    // The entry of a registered enemy; null when it is not on the radar.
    const EnemyMap* Find(const engine::Object& enemy) const;

    void SetPlayer(Heliwing::Controllers::PlayerController* player) override;
    void DeletePlayer(Heliwing::Controllers::PlayerController* player) override;

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    void ShowParent(bool visible);
    engine::Object* spawnElement(const engine::Prefab& element, const engine::SpritePtr& sprite);
    void Draw(engine::Object& player);
};

} // namespace Heliwing::Radar
