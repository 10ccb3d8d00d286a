// What the player did, sent as the one parameter key of an analytics event (the member's name).
#pragma once

#include <string_view>

// Code passes these values around and NameOf turns them into text, so the order of the members
// does not affect what is sent. A new member needs its own case there.
enum class analyticsGameEvents {
    PlayButtonClicked,
    LevelsSelected,
    GamePlayStartWithLevel,
    PauseClicked,
    ResumedFromPause,
    LevelRestarted,
    LevelCompleted,
    LevelFailed,
    MovedToMainMenuFromGameplay,
    Rateus,
    QuitedGame,
};

// The strings are literals, so the returned view stays valid for the whole run. They are written
// out separately from the enum: renaming a member alone leaves the sent key unchanged, while
// editing a string changes it.
constexpr std::string_view NameOf(analyticsGameEvents event) {
    switch (event) {
    case analyticsGameEvents::PlayButtonClicked: return "PlayButtonClicked";
    case analyticsGameEvents::LevelsSelected: return "LevelsSelected";
    case analyticsGameEvents::GamePlayStartWithLevel: return "GamePlayStartWithLevel";
    case analyticsGameEvents::PauseClicked: return "PauseClicked";
    case analyticsGameEvents::ResumedFromPause: return "ResumedFromPause";
    case analyticsGameEvents::LevelRestarted: return "LevelRestarted";
    case analyticsGameEvents::LevelCompleted: return "LevelCompleted";
    case analyticsGameEvents::LevelFailed: return "LevelFailed";
    case analyticsGameEvents::MovedToMainMenuFromGameplay: return "MovedToMainMenuFromGameplay";
    case analyticsGameEvents::Rateus: return "Rateus";
    case analyticsGameEvents::QuitedGame: return "QuitedGame";
    }
    // Reached only by a value that matches none of the cases, such as one cast from an integer.
    return "";
}
