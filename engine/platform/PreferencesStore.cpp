/*
 * Keeps typed values in memory by key and passes changed ones to the virtual save or saveAll.
 * Reads look only at the map. Each entry's saved flag says whether its value was kept, and an
 * equal write is skipped only when it is set. Inside a batch, set() just updates the map and notes
 * the key; the outermost commitBatch hands the noted entries over together.
 */
#include "engine/platform/PreferencesStore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {
// Bitwise, so that a NaN written twice is still "unchanged" and 0.0 / -0.0 stay distinct. (memcpy, not
// std::bit_cast: the browser build's standard library has none yet.)
std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
bool sameValue(float a, float b) {
    return bitsOf(a) == bitsOf(b);
}
bool sameValue(int a, int b) {
    return a == b;
}
bool sameValue(const std::string& a, std::string_view b) {
    return a == b;
}
} // namespace

const PreferencesStore::Entry* PreferencesStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool PreferencesStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

// A value stored under another type also gives the fallback: after setFloat on a key, getInt does
// not convert it.
int PreferencesStore::getInt(std::string_view key, int fallback) const {
    const Entry* entry = find(key);
    const int* value = entry ? std::get_if<int>(&entry->value) : nullptr;
    return value ? *value : fallback;
}

float PreferencesStore::getFloat(std::string_view key, float fallback) const {
    const Entry* entry = find(key);
    const float* value = entry ? std::get_if<float>(&entry->value) : nullptr;
    return value ? *value : fallback;
}

std::string PreferencesStore::getString(std::string_view key, std::string_view fallback) const {
    const Entry* entry = find(key);
    const std::string* value = entry ? std::get_if<std::string>(&entry->value) : nullptr;
    return value ? *value : std::string(fallback);
}

template <class T, class Stored> bool PreferencesStore::set(std::string_view key, const T& value) {
    auto it = values_.find(key);
    // With 3 saved as an int, setInt of 3 stops here, while setFloat of 3 finds another type and
    // goes on to write.
    if (it != values_.end() && it->second.saved) {
        const Stored* stored = std::get_if<Stored>(&it->second.value);
        if (stored && sameValue(*stored, value)) return true;
    }
    PreferenceValue next{Stored(value)};
    if (batchDepth_ > 0) {
        // A key written twice in a batch is listed once, so only its last value is committed.
        const bool firstInBatch = std::find(batchKeys_.begin(), batchKeys_.end(), key) == batchKeys_.end();
        if (firstInBatch) batchKeys_.emplace_back(key);
        if (it == values_.end())
            values_.emplace(std::string(key), Entry{std::move(next), false});
        else
            it->second = Entry{std::move(next), false};
        // True here means only that the value is held in memory; commitBatch reports whether it
        // was kept.
        return true;
    }
    // An unsaved value stays in memory so the rest of this run sees what the game wrote; it is marked so
    // that the next write of it tries the disk again.
    const bool saved = save(key, next);
    if (it == values_.end())
        values_.emplace(std::string(key), Entry{std::move(next), saved});
    else
        it->second = Entry{std::move(next), saved};
    if (saved && commitObserver_) commitObserver_();
    return saved;
}

void PreferencesStore::beginBatch() {
    ++batchDepth_;
}

bool PreferencesStore::commitBatch() {
    if (batchDepth_ == 0) return true;
    // Only the outermost commit writes: at depth 2 the inner one drops it to 1 and returns true
    // with nothing saved yet.
    if (--batchDepth_ > 0) return true;
    std::vector<std::string> keys = std::move(batchKeys_);
    batchKeys_.clear();
    if (keys.empty()) return true;
    std::vector<Change> changes;
    changes.reserve(keys.size());
    // The changes point into the map's own entries, so those must stay in place until saveAll
    // returns. set() made an entry for each listed key, hence no check on find.
    for (const auto& key : keys)
        changes.emplace_back(key, &values_.find(key)->second.value);
    const bool saved = saveAll(changes);
    // One result covers the whole batch: after a failure every key is unsaved, so writing even an
    // equal value tries again.
    for (const auto& key : keys)
        values_.find(key)->second.saved = saved;
    if (saved && commitObserver_) commitObserver_();
    return saved;
}

bool PreferencesStore::saveAll(const std::vector<Change>& changes) {
    bool all = true;
    // save stands left of && so that one failure does not keep the later values from being tried.
    for (const auto& [key, value] : changes)
        all = save(key, *value) && all;
    return all;
}

bool PreferencesStore::setInt(std::string_view key, int value) {
    return set<int, int>(key, value);
}
bool PreferencesStore::setFloat(std::string_view key, float value) {
    return set<float, float>(key, value);
}
bool PreferencesStore::setString(std::string_view key, std::string_view value) {
    return set<std::string_view, std::string>(key, value);
}

// Enters the value as already saved, without calling save or the observer, so setting the same
// value again writes nothing.
void PreferencesStore::loadValue(std::string key, PreferenceValue value) {
    values_.insert_or_assign(std::move(key), Entry{std::move(value), true});
}

} // namespace engine
