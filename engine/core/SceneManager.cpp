/*
 * Keeps a list of named scene builders and swaps the active scene. A load requested between frames
 * runs at once; one requested inside a frame is kept by name until applyPending, which also counts
 * down background loads. Both routes end in performLoad, which tells the services, clears the old
 * scene's objects, builds the new scene and then tells the services again.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace engine {

void SceneRegistry::add(std::string name, int buildIndex, std::function<void(Host&)> build) {
    // Adding a known name overwrites its entry in place, so names stay unique and the list keeps
    // its order.
    for (auto& s : scenes_)
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.build = std::move(build);
            return;
        }
    scenes_.push_back({std::move(name), buildIndex, std::move(build)});
}

const SceneDesc* SceneRegistry::find(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneDesc* SceneRegistry::find(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

bool SceneManager::request(const SceneDesc* scene, const std::string& what) {
    if (!scene) {
        Log::error("scene " + what + " is not in the build");
        return false;
    }
    if (!host_.inFrame()) {
        performLoad(*scene);
        return true;
    }
    // Keeps the name, not the pointer, since the registry may change before the frame ends; a
    // second request in the same frame replaces the first.
    pending_ = scene->name;
    return true;
}

bool SceneManager::loadScene(const std::string& name) { return request(registry_.find(name), "\"" + name + "\""); }

bool SceneManager::loadScene(int buildIndex) {
    return request(registry_.find(buildIndex), "at build position " + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    const SceneDesc* scene = registry_.find(name);
    if (!scene) {
        Log::error("scene \"" + name + "\" is not in the build");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->framesLeft_ = backgroundFrames_;
    op->scene = scene->name;
    background_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    const SceneDesc* scene = registry_.find(buildIndex);
    if (!scene) {
        Log::error("scene at build position " + std::to_string(buildIndex) + " is not in the build");
        return nullptr;
    }
    return loadSceneAsync(scene->name);
}

void SceneManager::applyPending() {
    if (pending_) {
        std::string name = *pending_;
        // Cleared before the load, so a request stored while the new scene builds survives until
        // the next call.
        pending_.reset();
        if (const SceneDesc* s = registry_.find(name)) performLoad(*s);
        return;
    }
    // Background loads advance one frame at a time; the first one ready replaces the scene.
    for (std::size_t i = 0; i < background_.size(); ++i) {
        auto op = background_[i];
        if (op->framesLeft_ > 0) --op->framesLeft_;
        // With 3 frames, successive calls give 0.3, 0.6 and 0.9; it then holds until activation is
        // allowed.
        op->progress_ = 0.9f * (1.0f - static_cast<float>(op->framesLeft_) / static_cast<float>(backgroundFrames_));
        if (op->framesLeft_ == 0 && op->allowSceneActivation) {
            // Removed before the load, because the scene being built may start background loads of
            // its own and grow this vector.
            background_.erase(background_.begin() + static_cast<std::ptrdiff_t>(i));
            if (const SceneDesc* s = registry_.find(op->scene)) performLoad(*s);
            op->progress_ = 1.0f;
            op->done_ = true;
            return;
        }
    }
}

void SceneManager::performLoad(const SceneDesc& sceneIn) {
    SceneDesc scene = sceneIn; // the registry may change while the scene builds
    for (std::size_t i = 0; i < host_.services_.size(); ++i) host_.services_[i]->sceneUnloading(host_);
    host_.unloadSceneObjects();
    activeName_ = scene.name;
    activeIndex_ = scene.buildIndex;
    ++loadCount_;
    host_.time_.levelLoadTime_ = host_.time_.gameTime_;
    // Runs after the old scene's objects are unloaded and the new name and index are set, but
    // before the new scene is built.
    for (std::size_t i = 0; i < host_.services_.size(); ++i) host_.services_[i]->sceneStarting(host_);
    host_.beginBuild();
    if (scene.build) scene.build(host_);
    host_.endBuild();
    for (std::size_t i = 0; i < host_.services_.size(); ++i) host_.services_[i]->sceneLoaded(host_);
}

} // namespace engine
