// Which thread called SDL's set-up functions (starting and stopping subsystems, setting hints).
// SDL's own state belongs to the main thread; this test program stands in front of those
// functions, notes each call's thread and passes it on to SDL unchanged.
#pragma once

#include <string>
#include <thread>
#include <vector>

namespace desktoptest {

struct SdlCall {
    std::string function;
    std::thread::id thread;
};

// The calls since the last clear, in order.
std::vector<SdlCall> sdlSetUpCalls();
void clearSdlSetUpCalls();
// The calls made on any thread but `mainThread`, as "function" texts (empty when there were none).
std::vector<std::string> sdlSetUpCallsOffThread(std::thread::id mainThread);

} // namespace desktoptest
