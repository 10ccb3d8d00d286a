// A preferences store that keeps its values in memory only: for tests and tools that need no disk.
#pragma once

#include "engine/platform/PreferencesStore.h"

namespace engine {

class MemoryPreferences final : public PreferencesStore {
public:
    // How many writes reached the backing store (unchanged writes never do).
    int saveCount() const { return saveCount_; }
    // How many times the backing store was written as one unit: a write outside a batch, or a whole batch.
    // A disk store would commit this often, so an operation that must be all-or-nothing shows as one.
    int commitCount() const { return commitCount_; }

protected:
    bool save(std::string_view, const PreferenceValue&) override {
        ++saveCount_;
        if (!inSaveAll_) ++commitCount_;
        return true;
    }
    bool saveAll(const std::vector<Change>& changes) override {
        ++commitCount_;
        inSaveAll_ = true;
        const bool saved = PreferencesStore::saveAll(changes);
        inSaveAll_ = false;
        return saved;
    }

private:
    int saveCount_ = 0;
    int commitCount_ = 0;
    bool inSaveAll_ = false;
};

} // namespace engine
