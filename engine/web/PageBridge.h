// The page's window into the running game, for the page's scripts and the browser test: it
// answers small JSON questions about what is on screen (the scene, where a named button sits in
// the page's pixels, whether an object shows, an object's pose, a stored whole number) and runs
// the commands the app registered by name. It says "scene loaded: NAME" on the game's output
// after every scene change, so a script can wait for a scene without asking again and again.
// A host service: it lives as long as the host; the page reaches it through `Module.ppBridge`.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/HostService.h"

namespace engine {
class Host;
}

namespace engine::web {

class PageBridge : public HostService {
public:
    // Runs a command; an empty result is success, anything else says what went wrong.
    using Command = std::function<std::string()>;

    explicit PageBridge(Host& host);
    ~PageBridge() override;
    PageBridge(const PageBridge&) = delete;
    PageBridge& operator=(const PageBridge&) = delete;

    void addCommand(std::string name, Command command);

    // A request is a JSON object with "what" and its arguments; the answer is a JSON object,
    // with "error" when the request could not be answered. Never throws:
    //   {"what":"state"}                    -> {"scene", "loads", "screen":[w,h]}
    //   {"what":"rect","name":N}            -> {"found", "x","y","w","h"}: the active object named
    //                                          N on screen, in pixels from the top-left corner
    //   {"what":"shown","name":N}           -> {"shown"}: an object named N is active ("A/B": a
    //                                          shown B below a shown A)
    //   {"what":"text","name":N}            -> {"found", "text"}: what the shown text N says
    //   {"what":"pose","name":N}            -> {"found", "position":[x,y,z], "yaw"}: degrees
    //   {"what":"pref","key":K}             -> {"value"}: the stored whole number (0 if none)
    //   {"what":"command","name":N}         -> {"ok"} or {"error"}
    std::string answer(std::string_view request);

    void sceneLoaded(Host& host) override;

private:
    Host& host_;
    std::map<std::string, Command, std::less<>> commands_;
};

} // namespace engine::web

// What `Module.ppBridge` calls: the buffer its question is written to (null when `size` bytes do
// not fit), then the answer to that question (valid until the next one).
extern "C" {
char* pp_page_bridge_buffer(int size);
const char* pp_page_bridge_answer();
}
