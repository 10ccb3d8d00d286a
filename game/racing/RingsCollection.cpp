/*
 * Decides by the ring's own tag what the player's pass does, then removes the ring. The running
 * count lives in the shared GameManager, so the rings of a level need not know each other to light
 * the next checkpoint.
 */
#include "game/racing/RingsCollection.h"

#include <string>

#include "engine/core/Host.h"
#include "engine/physics/Collider.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"

void RingsCollection::start() { once = false; }

void RingsCollection::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (object().compareTag("FinalPoint")) {
        host().destroy(object());
        return;
    }
    if (!object().compareTag("Point") || once) return;
    once = true;
    // After the increment n includes this ring: on the third ring n is 3 and the child looked up
    // is CP4.
    const int n = ++GameManager::Instance().ringsCollected;
    // Cleared first, so it stays empty when the chain or its next child is not found.
    temp.reset();
    const std::string chain = "CheckPoints" + std::to_string(_PlayerPrefs::GetCurrentLevelNumber());
    if (engine::Object* points = host().find(chain))
        if (engine::Transform* next = points->transform().find("CP" + std::to_string(n + 1))) {
            temp = next->object();
            next->object().setActive(true);
        }
    host().destroy(object());
}
