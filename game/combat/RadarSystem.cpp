/*
 * Keeps a list of enemies, each with an icon and an arrow made when it is added, and places them
 * in every physics step while a player is set. The radar's own object hangs above the player
 * looking down, and its camera turns world positions into places on the view. Near enemies show
 * the icon, far ones the arrow. The enemy's destroy event removes its entry and both elements.
 */
#include "game/combat/RadarSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Host.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/AdventureBehaviour.h"
#include "game/combat/PlayerController.h"
#include "game/combat/RadarItem.h"

namespace Heliwing::Radar {

namespace {

const engine::Vec3 kClockwise{0, 0, -1};
const engine::Vec3 kAnticlockwise{0, 0, 1};

void show(const engine::Ref<engine::Object>& element, bool visible) {
    if (engine::Object* o = element.get()) o->setActive(visible);
}

} // namespace

void RadarSystem::awake() {
    // Each radar that wakes takes over runtime, so the last one wins.
    runtime = *this;
    if (!PlayerCamera)
        if (engine::Camera* main = engine::Camera::main(host())) PlayerCamera = main->object();
}

void RadarSystem::AddTarget(RadarItem* enemy) {
    if (enemy) AddTarget(&enemy->object(), enemy->TargetType);
}

void RadarSystem::AddTarget(engine::Object* enemy) { AddTarget(enemy, RadarTargetType::Simple); }

void RadarSystem::AddTarget(engine::Object* enemy, RadarTargetType type) {
    // An enemy added twice keeps its first entry, and so has one pair of elements and one
    // subscription.
    if (!enemy || Find(*enemy)) return;
    EnemyList.emplace_back(engine::Ref<engine::Object>(enemy), CreateEnemyInfo(type));
    if (auto* item = enemy->getComponent<AdventureBehaviour>())
        item->OnDestroyAction.subscribe(*this, [this](AdventureBehaviour& gone) { OnEnemyDestroy(gone); });
}

const EnemyMap* RadarSystem::Find(const engine::Object& enemy) const {
    for (const auto& [object, map] : EnemyList)
        if (object.get() == &enemy) return &map;
    return nullptr;
}

void RadarSystem::OnEnemyDestroy(AdventureBehaviour& obj) {
    // The subscription was made with this radar as owner and is dropped with the entry: an
    // enemy is destroyed once, so its handler never runs again.
    auto it = std::find_if(EnemyList.begin(), EnemyList.end(),
                           [&](const auto& entry) { return entry.first.get() == &obj.object(); });
    if (it == EnemyList.end()) return;
    // Copied because the erase destroys the entry, and the elements are still needed below.
    const EnemyMap map = it->second;
    EnemyList.erase(it);
    if (engine::Object* icon = map.EnemyPoint.get()) host().destroy(*icon);
    if (engine::Object* arrow = map.EnemyArrow.get()) host().destroy(*arrow);
}

const RadarTypeInfo& RadarSystem::GetIconInfo(RadarTargetType type) const {
    for (const auto& info : RadarTypeInfo)
        if (info.Type == type) return info;
    // Needs a non-empty list; CreateEnemyInfo checks that before calling.
    return RadarTypeInfo.front();
}

engine::Object* RadarSystem::spawnElement(const engine::Prefab& element, const engine::SpritePtr& sprite) {
    if (!element) return nullptr;
    engine::Object& copy = host().instantiate(element, {0, 0, 0}, engine::math::identity,
                                              Root ? &Root->transform() : nullptr);
    // Set in local space after parenting, so the element starts at Root's origin.
    copy.transform().setLocalPosition({0, 0, 0});
    if (auto* image = copy.getComponentInChildren<engine::Image>(true)) image->setSprite(sprite);
    return &copy;
}

EnemyMap RadarSystem::CreateEnemyInfo(RadarTargetType type) {
    EnemyMap map;
    // Without type entries the enemy is still listed, but with empty elements, and drawing skips
    // them.
    if (RadarTypeInfo.empty()) return map;
    // The member list has the same name as its element type, so the type must be written in full
    // here.
    const Heliwing::Radar::RadarTypeInfo& info = GetIconInfo(type);
    map.EnemyArrow = spawnElement(EnemyTarget, info.ArrowIcon);
    map.EnemyPoint = spawnElement(EnemyPoint, info.Icon);
    // The arrows turn about the player's own spot on the radar, its middle: with the icon
    // placement below, the middle of a w-wide view lies at (-w/4, -w/4) under Root.
    if (engine::Object* arrow = map.EnemyArrow.get(); arrow && Backgroung)
        if (auto* rect = Backgroung->getComponent<engine::RectTransform>()) {
            const float w = rect->sizeDelta().x;
            arrow->transform().setLocalPosition({-w / 4, -w / 4, 0});
        }
    return map;
}

void RadarSystem::ShowParent(bool visible) {
    if (engine::Transform* parent = transform().parent()) parent->object().setActive(visible);
}

void RadarSystem::SetPlayer(Heliwing::Controllers::PlayerController* player) {
    ShowParent(true);
    PlayerTarget = player ? &player->object() : nullptr;
}

// The argument is ignored: whichever player is handed back, the radar hides and stops drawing.
void RadarSystem::DeletePlayer(Heliwing::Controllers::PlayerController*) {
    ShowParent(false);
    PlayerTarget = nullptr;
}

void RadarSystem::fixedUpdate() {
    if (engine::Object* player = PlayerTarget.get()) Draw(*player);
}

void RadarSystem::Draw(engine::Object& player) {
    engine::Transform& radar = transform();
    const engine::Vec3 playerPosition = player.transform().position();
    const float playerYaw = player.transform().eulerAngles().y;
    // Taking the player's yaw keeps the player's heading at the top of the view.
    radar.setEulerAngles({90, playerYaw, 0});

    // The view marker shows the camera's yaw relative to the player: camera at 100 and player at
    // 70 turn it 30 clockwise. Without a camera it stays at 0.
    const float viewYaw = PlayerCamera ? PlayerCamera->transform().eulerAngles().y : playerYaw;
    if (PlayerView) PlayerView->transform().setLocalRotation(engine::math::angleAxis(viewYaw - playerYaw, kClockwise));
    if (Compass) Compass->transform().setLocalRotation(engine::math::angleAxis(radar.eulerAngles().y, kAnticlockwise));

    engine::Camera* camera = getComponent<engine::Camera>();
    const engine::Screen& screen = host().service<engine::Screen>();
    // The rect is a fraction of the screen, so it is worked out again each step to hold the same
    // pixel size when the screen changes.
    if (camera)
        camera->setRect({0, 0, kViewPixels / static_cast<float>(screen.width()),
                         kViewPixels / static_cast<float>(screen.height())});

    float w = 0;
    if (Backgroung)
        if (auto* rect = Backgroung->getComponent<engine::RectTransform>()) w = rect->sizeDelta().x;

    for (auto& [enemyRef, map] : EnemyList) {
        engine::Object* enemy = enemyRef.get();
        if (!enemy) continue;
        const engine::Vec3 enemyPosition = enemy->transform().position();
        // Moved for each enemy to RadarDistance above that enemy's height, so height differences
        // do not affect the range test. Both the distance and the screen point below depend on
        // this position.
        radar.setPosition({playerPosition.x, enemyPosition.y + RadarDistance, playerPosition.z});
        const float d = glm::length(enemyPosition - radar.position());
        // The distance includes the height above the enemy, so the ground reach is about 0.32 of
        // RadarDistance. With 100, an enemy 30 away measures 104.4 and gets an icon; one 40 away
        // measures 107.7 and gets an arrow.
        if (d < RadarDistance * 1.05f) {
            const engine::Vec3 s = camera ? camera->worldToScreenPoint(enemyPosition) : engine::Vec3{0, 0, 0};
            // Maps the view's pixels to Root's space: with w 200, pixel 100 lands at -50 and pixel
            // 200 at 0.
            if (engine::Object* icon = map.EnemyPoint.get())
                icon->transform().setLocalPosition({(s.x - w) * 0.5f, (s.y - w) * 0.5f, 0});
            show(map.EnemyArrow, false);
            show(map.EnemyPoint, true);
        } else {
            // The radar is turned toward the enemy only to read its yaw. The rotation must be put
            // back, because the next enemy's screen point needs the downward view.
            const engine::Vec3 remembered = radar.eulerAngles();
            radar.lookAt(enemyPosition);
            // The arrow angle is relative to the player's heading: an enemy at yaw 120 with the
            // player at 90 gives 30 clockwise.
            if (engine::Object* arrow = map.EnemyArrow.get())
                arrow->transform().setLocalRotation(
                    engine::math::angleAxis(radar.eulerAngles().y - playerYaw, kClockwise));
            radar.setEulerAngles(remembered);
            show(map.EnemyArrow, true);
            show(map.EnemyPoint, false);
        }
    }
}

} // namespace Heliwing::Radar
