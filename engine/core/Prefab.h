// A template: a named builder that fills a fresh root object. `Host::instantiate` builds a
// copy; its components awake only after the whole copy is built, as in a scene load.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Object;

struct Prefab {
    std::string name;
    std::function<void(Object& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

} // namespace engine
