// A ProcessLauncher that starts nothing and keeps every argument list it was given: for tests.
#pragma once

#include "engine/platform/ProcessLauncher.h"

namespace engine {

class RecordingProcessLauncher final : public ProcessLauncher {
public:
    bool launch(const std::vector<std::string>& arguments) override {
        calls.push_back(arguments);
        return succeeds;
    }

    std::vector<std::vector<std::string>> calls;
    // Set to false to act like a program that cannot be started.
    bool succeeds = true;
};

} // namespace engine
