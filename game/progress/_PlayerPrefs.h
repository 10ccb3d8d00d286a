// The game's single access point to its saved progress: one static setter and getter per key,
// each a direct pass-through to the host's preferences store (a missing key reads 0).
#pragma once

#include <string>

namespace engine {
class PreferencesStore;
}

class _PlayerPrefs {
public:
    _PlayerPrefs() = delete;

    static void SetLevelNumber(int value);
    static int GetLevelNumber();
    static void SetCurrentLevelNumber(int value);
    static int GetCurrentLevelNumber();
    static void SetRateUs(int value);
    static int GetRateUs();

    static void SetL1Stars(int value);
    static int GetL1Stars();
    static void SetL2Stars(int value);
    static int GetL2Stars();
    static void SetL3Stars(int value);
    static int GetL3Stars();
    static void SetL4Stars(int value);
    static int GetL4Stars();
    static void SetL5Stars(int value);
    static int GetL5Stars();
    static void SetL6Stars(int value);
    static int GetL6Stars();
    static void SetL7Stars(int value);
    static int GetL7Stars();
    static void SetL8Stars(int value);
    static int GetL8Stars();
    static void SetL9Stars(int value);
    static int GetL9Stars();
    static void SetL10Stars(int value);
    static int GetL10Stars();
    static void SetL11Stars(int value);
    static int GetL11Stars();
    static void SetL12Stars(int value);
    static int GetL12Stars();

    static void SetTotalStars(int value);
    static int GetTotalStars();
    static void SetAllLevelCompletion(int value);
    static int GetAllLevelCompletion();
    static void SetLevel6(int value);
    static int GetLevel6();
    static void SetLevel9(int value);
    static int GetLevel9();
    static void SetConsent(int value);
    static int GetConsent();
    static void SetPolicy(int value);
    static int GetPolicy();

    // The star key of level 1..12 ("l7Star"), for code that walks all twelve levels.
    static std::string StarKey(int level);
    static void SetLevelStars(int level, int value);
    static int GetLevelStars(int level);

    // The store of the running host, for keys without accessors ("ConsentSet").
    static engine::PreferencesStore& Store();
};
