// The scene registry (names and build positions) and scene loading: at once, or in the
// background with an operation that reports progress and completes on a later frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Host;

struct SceneDesc {
    std::string name;
    int buildIndex = -1;
    std::function<void(Host&)> build;
};

class SceneRegistry {
public:
    void add(std::string name, int buildIndex, std::function<void(Host&)> build);
    const SceneDesc* find(const std::string& name) const;
    const SceneDesc* find(int buildIndex) const;
    const std::vector<SceneDesc>& all() const { return scenes_; }

private:
    std::vector<SceneDesc> scenes_;
};

// A background scene load. Progress rises to 0.9 while loading and reaches 1 when the new
// scene has replaced the old one (`isDone`).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false, the load holds at 0.9 and the old scene stays.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    int framesLeft_ = 0;
    std::string scene;
};

class SceneManager {
public:
    explicit SceneManager(Host& host) : host_(host) {}

    SceneRegistry& registry() { return registry_; }
    const SceneRegistry& registry() const { return registry_; }

    // Requests a load. Inside a frame it takes effect at the end of the frame (after
    // destroyed objects leave); called between frames it happens at once.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    // The new scene replaces the old one on a later frame; nullptr for an unknown scene.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneBuildIndex() const { return activeIndex_; }
    // How many frames a background load takes before it completes (at least 1).
    void setBackgroundLoadFrames(int frames) { backgroundFrames_ = frames < 1 ? 1 : frames; }
    int sceneLoadCount() const { return loadCount_; }

    // Host hook, step 7 of the frame.
    void applyPending();

private:
    bool request(const SceneDesc* scene, const std::string& what);
    void performLoad(const SceneDesc& scene);

    Host& host_;
    SceneRegistry registry_;
    std::optional<std::string> pending_;
    std::vector<std::shared_ptr<AsyncOperation>> background_;
    std::string activeName_;
    int activeIndex_ = -1;
    int backgroundFrames_ = 3;
    int loadCount_ = 0;
};

} // namespace engine
