/*
 * Keeps pointers to cameras without duplicates, in the order they were added, and sorts a copy by
 * depth on request.
 */
#include "engine/render/Cameras.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace engine {

void Cameras::add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void Cameras::remove(Camera& camera) {
    std::erase(cameras_, &camera);
    // Clears the mark too, so current() stops returning a camera that has left the list.
    if (current_.get() == &camera) current_.reset();
}

std::vector<Camera*> Cameras::inDrawOrder() const {
    std::vector<Camera*> out = cameras_;
    // Depths 1, 0, 1 added as A, B, C come out as B, A, C.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return out;
}

Camera* Cameras::current() const {
    return current_.get();
}
void Cameras::setCurrent(Camera* camera) {
    current_ = Ref<Camera>(camera);
}

} // namespace engine
