// The in-memory record of the running level, shared by the gameplay behaviours: one instance,
// created on first use, kept for the whole run of the app across scene changes.
#pragma once

#include <memory>

class GameManager {
public:
    static GameManager& Instance();

    bool gameover = false;
    bool win = false;
    // Wins of this run counted towards the rate popup; not reset per level.
    int CountForRateUs = 0;
    float timeCounter = 0;
    int ringsCollected = 0;
    float boost = 25000;

    // A new run of the app starts from a fresh record; the host's tests use this between runs.
    static void DiscardInstance();

private:
    static inline std::unique_ptr<GameManager> instance;
};
