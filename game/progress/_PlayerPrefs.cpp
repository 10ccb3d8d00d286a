/*
 * Maps progress values to integer keys in the host's preferences store. The named accessors go
 * through two local helpers, and these through Store(), so no value is cached here. No range is
 * checked on writing or reading, so callers must limit what they use. The key strings are the save
 * format: renaming one would make existing progress under it read as 0.
 */
#include "game/progress/_PlayerPrefs.h"

#include "engine/core/Host.h"
#include "engine/platform/PlatformServices.h"

namespace {
void set(const std::string& key, int value) { _PlayerPrefs::Store().setInt(key, value); }
int get(const std::string& key) { return _PlayerPrefs::Store().getInt(key); }
} // namespace

// Resolved on each call rather than kept, so the store is that of the current host; a host with
// platform services must exist.
engine::PreferencesStore& _PlayerPrefs::Store() {
    return engine::Host::get().service<engine::PlatformServices>().preferences();
}

// The highest open level: the selection screen unlocks level 1 up to this value and raises 0 to 1
// on a first run.
void _PlayerPrefs::SetLevelNumber(int value) { set("Level", value); }
int _PlayerPrefs::GetLevelNumber() { return get("Level"); }
// The key differs from the accessor's name. The value is the level last started; it decides the
// scene to load and the boost set by ResetVariables.
void _PlayerPrefs::SetCurrentLevelNumber(int value) { set("levelConditions", value); }
int _PlayerPrefs::GetCurrentLevelNumber() { return get("levelConditions"); }
void _PlayerPrefs::SetRateUs(int value) { set("Rate", value); }
int _PlayerPrefs::GetRateUs() { return get("Rate"); }

// A level outside 1..12 is not rejected; it simply names another key.
std::string _PlayerPrefs::StarKey(int level) { return "l" + std::to_string(level) + "Star"; }
void _PlayerPrefs::SetLevelStars(int level, int value) { set(StarKey(level), value); }
int _PlayerPrefs::GetLevelStars(int level) { return get(StarKey(level)); }

// The fixed-level pairs share their keys with the general pair, so after SetL7Stars(2)
// GetLevelStars(7) returns 2.
void _PlayerPrefs::SetL1Stars(int value) { SetLevelStars(1, value); }
int _PlayerPrefs::GetL1Stars() { return GetLevelStars(1); }
void _PlayerPrefs::SetL2Stars(int value) { SetLevelStars(2, value); }
int _PlayerPrefs::GetL2Stars() { return GetLevelStars(2); }
void _PlayerPrefs::SetL3Stars(int value) { SetLevelStars(3, value); }
int _PlayerPrefs::GetL3Stars() { return GetLevelStars(3); }
void _PlayerPrefs::SetL4Stars(int value) { SetLevelStars(4, value); }
int _PlayerPrefs::GetL4Stars() { return GetLevelStars(4); }
void _PlayerPrefs::SetL5Stars(int value) { SetLevelStars(5, value); }
int _PlayerPrefs::GetL5Stars() { return GetLevelStars(5); }
void _PlayerPrefs::SetL6Stars(int value) { SetLevelStars(6, value); }
int _PlayerPrefs::GetL6Stars() { return GetLevelStars(6); }
void _PlayerPrefs::SetL7Stars(int value) { SetLevelStars(7, value); }
int _PlayerPrefs::GetL7Stars() { return GetLevelStars(7); }
void _PlayerPrefs::SetL8Stars(int value) { SetLevelStars(8, value); }
int _PlayerPrefs::GetL8Stars() { return GetLevelStars(8); }
void _PlayerPrefs::SetL9Stars(int value) { SetLevelStars(9, value); }
int _PlayerPrefs::GetL9Stars() { return GetLevelStars(9); }
void _PlayerPrefs::SetL10Stars(int value) { SetLevelStars(10, value); }
int _PlayerPrefs::GetL10Stars() { return GetLevelStars(10); }
void _PlayerPrefs::SetL11Stars(int value) { SetLevelStars(11, value); }
int _PlayerPrefs::GetL11Stars() { return GetLevelStars(11); }
void _PlayerPrefs::SetL12Stars(int value) { SetLevelStars(12, value); }
int _PlayerPrefs::GetL12Stars() { return GetLevelStars(12); }

// A derived value: LevelSelection::TotalStars() overwrites it with the sum of the twelve star
// counts.
void _PlayerPrefs::SetTotalStars(int value) { set("TotalStars", value); }
int _PlayerPrefs::GetTotalStars() { return get("TotalStars"); }
// Used as a flag: the selection screen shows the stars of level 12 only when this is exactly 1.
void _PlayerPrefs::SetAllLevelCompletion(int value) { set("AllLevels", value); }
int _PlayerPrefs::GetAllLevelCompletion() { return get("AllLevels"); }
void _PlayerPrefs::SetLevel6(int value) { set("L6", value); }
int _PlayerPrefs::GetLevel6() { return get("L6"); }
void _PlayerPrefs::SetLevel9(int value) { set("L9", value); }
int _PlayerPrefs::GetLevel9() { return get("L9"); }
// The main menu tests this against 0 only, to decide between the policy panel and starting ads.
void _PlayerPrefs::SetConsent(int value) { set("Consent", value); }
int _PlayerPrefs::GetConsent() { return get("Consent"); }
void _PlayerPrefs::SetPolicy(int value) { set("Policy", value); }
int _PlayerPrefs::GetPolicy() { return get("Policy"); }
