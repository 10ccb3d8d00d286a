// Integers, floats and texts by key that last between runs. Reads are served from memory; a subclass
// decides where a changed value is kept (SqlitePreferences: a SQLite file; MemoryPreferences: nowhere).
// Writes that belong together (one level result) go in a batch and are kept all together or not at all.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;

class PreferencesStore {
public:
    PreferencesStore() = default;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;
    virtual ~PreferencesStore() = default;

    bool hasKey(std::string_view key) const;

    // A missing key, or one that holds another type, reads the fallback; the game relies on 0 for ints.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    // Writing the value already kept does nothing. A changed value is kept before the call returns;
    // false means it could not be (the reason is logged) and it lasts for this run only. Inside a batch a
    // changed value is read back at once but kept only when the batch commits; the call returns true.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    // Batches nest; only the outermost commit keeps anything. A crash before it returns keeps none of
    // the batch's values, after it returns all of them. False when they could not be kept (logged);
    // they then last for this run only, and the next write of each tries the disk again.
    // PreferencesBatch does the pairing.
    void beginBatch();
    bool commitBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    std::size_t size() const { return values_.size(); }

    // Called after every write that the backing store kept as one unit (a changed value outside a batch, or
    // a whole batch), never for an unchanged value: a browser copies the store into its storage then.
    void setCommitObserver(std::function<void()> observer) { commitObserver_ = std::move(observer); }

protected:
    using Change = std::pair<std::string_view, const PreferenceValue*>;

    // Keeps a value that differs from the one in memory; false when it could not be kept.
    virtual bool save(std::string_view key, const PreferenceValue& value) = 0;
    // Keeps all the changes or none. The default saves one by one, for stores where nothing can be
    // half-kept (memory).
    virtual bool saveAll(const std::vector<Change>& changes);
    // Fills memory from the backing store at start, with no save.
    void loadValue(std::string key, PreferenceValue value);

private:
    struct Entry {
        PreferenceValue value;
        bool saved = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    template <class T, class Stored> bool set(std::string_view key, const T& value);
    const Entry* find(std::string_view key) const;

    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> values_;
    std::function<void()> commitObserver_;
    int batchDepth_ = 0;
    // Keys changed in the open batch, in the order first written.
    std::vector<std::string> batchKeys_;
};

} // namespace engine
