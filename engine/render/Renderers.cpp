/*
 * Keeps the enabled renderers in one list per kind, with each renderer storing its own index so
 * that removal needs no search.
 */
#include "engine/render/Renderers.h"

#include "engine/core/Host.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
template <class T> void Renderers::insert(std::vector<T*>& list, T& item) {
    if (item.registrySlot_ != Renderer::noSlot) return;
    item.registrySlot_ = list.size();
    list.push_back(&item);
}

template <class T> void Renderers::erase(std::vector<T*>& list, T& item) {
    const std::size_t slot = item.registrySlot_;
    // The slot is checked against the list itself, so removing an unlisted renderer does nothing.
    if (slot == Renderer::noSlot || slot >= list.size() || list[slot] != &item) return;
    // Removing slot 1 of 4 moves the entry from slot 3 into 1. If the item is itself last, it is
    // written onto itself, so its slot must be reset after this.
    list[slot] = list.back();
    list[slot]->registrySlot_ = slot;
    list.pop_back();
    item.registrySlot_ = Renderer::noSlot;
}

void Renderers::add(MeshRenderer& r) {
    insert(meshes_, r);
}
void Renderers::remove(MeshRenderer& r) {
    erase(meshes_, r);
}
void Renderers::add(TrailRenderer& r) {
    insert(trails_, r);
}
void Renderers::remove(TrailRenderer& r) {
    erase(trails_, r);
}

void Renderers::animationPass(Host& host) {
    const float now = host.time().time();
    for (TrailRenderer* trail : trails_)
        trail->record(now);
}

} // namespace engine
