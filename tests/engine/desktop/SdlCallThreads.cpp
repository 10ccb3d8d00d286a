/*
 * Defines SDL's set-up functions under their own names, so that calls from this program land in
 * these versions first. Each one records its name and the calling thread in a shared list, then
 * forwards its arguments to the real SDL function and returns what that returns. Tests clear the
 * list, run something, and ask which calls came from another thread than the main one. One mutex
 * guards the list throughout.
 */
#include "tests/engine/desktop/SdlCallThreads.h"

#include <dlfcn.h>

#include <mutex>

#include <SDL.h>

namespace desktoptest {
namespace {

std::mutex& callsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold callsMutex() while using the returned reference. Being a local static, the list exists from
// the first call on, however early that comes.
std::vector<SdlCall>& calls() {
    static std::vector<SdlCall> list;
    return list;
}

// The lock ends with this function, before the call is forwarded, so an SDL function that calls
// another of these does not block on it.
void note(const char* function) {
    std::lock_guard lock(callsMutex());
    calls().push_back({function, std::this_thread::get_id()});
}

// SDL's own definition, the next one after this program's.
template <class F> F real(const char* name) {
    // RTLD_NEXT skips this program's own definition; a plain lookup could find the wrapper again
    // and recurse.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

// Returns a copy, so the caller can walk it without the lock while other threads add calls.
std::vector<SdlCall> sdlSetUpCalls() {
    std::lock_guard lock(callsMutex());
    return calls();
}

void clearSdlSetUpCalls() {
    std::lock_guard lock(callsMutex());
    calls().clear();
}

std::vector<std::string> sdlSetUpCallsOffThread(std::thread::id mainThread) {
    std::vector<std::string> off;
    // Takes no lock itself: sdlSetUpCalls() does, and std::mutex must not be locked twice by one
    // thread.
    for (const SdlCall& call : sdlSetUpCalls())
        if (call.thread != mainThread) off.push_back(call.function);
    return off;
}

} // namespace desktoptest

extern "C" {

DECLSPEC int SDLCALL SDL_InitSubSystem(Uint32 flags) {
    desktoptest::note("SDL_InitSubSystem");
    // Looked up on the first call only, then kept.
    static const auto forward = desktoptest::real<int (*)(Uint32)>("SDL_InitSubSystem");
    return forward(flags);
}

DECLSPEC void SDLCALL SDL_QuitSubSystem(Uint32 flags) {
    desktoptest::note("SDL_QuitSubSystem");
    static const auto forward = desktoptest::real<void (*)(Uint32)>("SDL_QuitSubSystem");
    forward(flags);
}

DECLSPEC SDL_bool SDLCALL SDL_SetHint(const char* name, const char* value) {
    desktoptest::note("SDL_SetHint");
    static const auto forward = desktoptest::real<SDL_bool (*)(const char*, const char*)>("SDL_SetHint");
    return forward(name, value);
}

DECLSPEC SDL_bool SDLCALL SDL_SetHintWithPriority(const char* name, const char* value,
                                                  SDL_HintPriority priority) {
    desktoptest::note("SDL_SetHintWithPriority");
    static const auto forward = desktoptest::real<SDL_bool (*)(const char*, const char*, SDL_HintPriority)>(
        "SDL_SetHintWithPriority");
    return forward(name, value, priority);
}

DECLSPEC SDL_bool SDLCALL SDL_ResetHint(const char* name) {
    desktoptest::note("SDL_ResetHint");
    static const auto forward = desktoptest::real<SDL_bool (*)(const char*)>("SDL_ResetHint");
    return forward(name);
}

} // extern "C"
