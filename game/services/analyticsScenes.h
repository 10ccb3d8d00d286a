// The screens analytics events are named after; the member's name is what is sent.
#pragma once

#include <string_view>

enum class analyticsScenes { MainMenu, LevelsSelection, GamePlay };

constexpr std::string_view NameOf(analyticsScenes scene) {
    switch (scene) {
    case analyticsScenes::MainMenu: return "MainMenu";
    case analyticsScenes::LevelsSelection: return "LevelsSelection";
    case analyticsScenes::GamePlay: return "GamePlay";
    }
    return "";
}
