/*
 * Copies the read-out's active state to the marker, where a missing read-out counts as inactive.
 */
#include "game/racing/CountdownPlayerMarker.h"

void CountdownPlayerMarker::lateUpdate() {
    const engine::Object* read = counter.get();
    engine::Object* mark = marker.get();
    if (!mark) return;
    const bool counting = read && read->activeInHierarchy();
    if (mark->activeSelf() != counting) mark->setActive(counting);
}
