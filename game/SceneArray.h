// Checked access to arrays set in a scene: an index outside the array is a set-up fault,
// logged with the behaviour's name, and the caller skips the step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
T* sceneElement(const std::vector<engine::Ref<T>>& array, int index, std::string_view owner, std::string_view field) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
        engine::Log::error(std::string(owner) + ": " + std::string(field) + "[" + std::to_string(index) +
                           "] is outside the array (" + std::to_string(array.size()) + " elements)");
        return nullptr;
    }
    T* element = array[static_cast<std::size_t>(index)].get();
    if (!element)
        engine::Log::error(std::string(owner) + ": " + std::string(field) + "[" + std::to_string(index) +
                           "] is not set");
    return element;
}

template <class T>
const T* sceneValue(const std::vector<T>& array, int index, std::string_view owner, std::string_view field) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
        engine::Log::error(std::string(owner) + ": " + std::string(field) + "[" + std::to_string(index) +
                           "] is outside the array (" + std::to_string(array.size()) + " elements)");
        return nullptr;
    }
    return &array[static_cast<std::size_t>(index)];
}

} // namespace game
