// A preferences store that keeps its values in memory only: for tests and tools that need no disk.
#pragma once

#include "engine/platform/PreferencesStore.h"

namespace engine {

class MemoryPreferences final : public PreferencesStore {
public:
    // How many writes reached the backing store (unchanged writes never do).
    int saveCount() const { return saveCount_; }

protected:
    bool save(std::string_view, const PreferenceValue&) override {
        ++saveCount_;
        return true;
    }

private:
    int saveCount_ = 0;
};

} // namespace engine
