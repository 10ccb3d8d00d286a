// Groups the writes of one operation (a level's stars and the levels it opens) into one commit of the
// preferences store: a crash keeps either all of them or none. Commits when it goes out of scope.
#pragma once

#include "engine/platform/PreferencesStore.h"

namespace engine {

class PreferencesBatch {
public:
    explicit PreferencesBatch(PreferencesStore& store) : store_(&store) { store_->beginBatch(); }
    PreferencesBatch(const PreferencesBatch&) = delete;
    PreferencesBatch& operator=(const PreferencesBatch&) = delete;
    ~PreferencesBatch() { commit(); }

    // Commits now (at most once); the store's answer, false when the values could not be kept.
    bool commit() {
        if (store_ == nullptr) return committed_;
        committed_ = store_->commitBatch();
        store_ = nullptr;
        return committed_;
    }

private:
    PreferencesStore* store_;
    bool committed_ = false;
};

} // namespace engine
