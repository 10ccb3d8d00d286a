/*
 * Turns a JSON question into a JSON answer by looking it up in the live host. A call to
 * Module.ppBridge copies its UTF-8 text into a static buffer, then a second exported call passes
 * that buffer to the connected bridge, where PageBridge::answer picks a branch by "what". Lookups
 * by object name share findShown, so a hidden object gives the same answer as a missing one. The
 * buffer has to be filled before the answer is asked for, as the second call takes no arguments.
 */
#include "engine/web/PageBridge.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::web {
namespace {

// The bridge that the C functions below reach. The constructor sets it and the destructor clears
// it; when a second bridge is built, the newer one answers.
PageBridge* connected = nullptr;

// Searches depth first, a parent before its children, and stops at the first match. An inactive
// object ends the search of its whole branch.
Object* findShownUnder(const std::vector<Object*>& tops, const std::string& name) {
    std::function<Object*(Object&)> find = [&](Object& o) -> Object* {
        if (!o.activeInHierarchy()) return nullptr;
        if (o.name() == name) return &o;
        for (Transform* child : o.transform().children())
            if (Object* found = find(child->object())) return found;
        return nullptr;
    };
    for (Object* top : tops)
        if (Object* found = find(*top)) return found;
    return nullptr;
}

// Active objects only, children included, in hierarchy order: what a player can see and tap.
// "Level1/Outline" is the first shown "Outline" below the first shown "Level1".
Object* findShown(Host& host, const std::string& path) {
    std::vector<Object*> tops = host.rootObjects();
    Object* found = nullptr;
    std::size_t from = 0;
    // "Level1/Outline" takes two passes: the slash at 6 gives "Level1" and from becomes 7, then no
    // slash is found, so min turns npos into the length 14, and from becomes 15, which ends the
    // loop.
    while (from <= path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        found = findShownUnder(tops, path.substr(from, slash - from));
        if (!found) return nullptr;
        // The next name is sought only below this object. There is no going back: if the first
        // shown "Level1" has no "Outline", a later "Level1" is not tried.
        tops.clear();
        for (Transform* child : found->transform().children())
            tops.push_back(&child->object());
        from = slash + 1;
    }
    return found;
}

nlohmann::json rectOf(Host& host, const std::string& name) {
    Object* object = findShown(host, name);
    if (!object) return {{"found", false}};
    const UiRect rect = host.service<UiService>().screenRectOf(*object);
    // On a screen 720 high, a rectangle whose top edge is at 700 gets y 20.
    const float height = static_cast<float>(host.service<Screen>().height());
    // The UI counts from the bottom-left corner, a page from the top-left.
    return {{"found", true}, {"x", rect.min.x}, {"y", height - rect.max.y}, {"w", rect.width()}, {"h", rect.height()}};
}

nlohmann::json poseOf(Host& host, const std::string& name) {
    Object* object = findShown(host, name);
    if (!object) return {{"found", false}};
    const Vec3 p = object->transform().position();
    return {{"found", true}, {"position", {p.x, p.y, p.z}}, {"yaw", object->transform().eulerAngles().y}};
}

} // namespace

// The host is kept by reference, so it must outlive the bridge.
PageBridge::PageBridge(Host& host) : host_(host) {
    connected = this;
#ifdef __EMSCRIPTEN__
    // The page writes its question as UTF-8 into the game's memory and reads the answer back;
    // written with the browser's own text coders so it needs nothing exported but the call.
    EM_ASM({
        var encoder = new TextEncoder();
        var decoder = new TextDecoder();
        Module.ppBridge = function(request) {
            var text = typeof request === 'string' ? request : JSON.stringify(request);
            var bytes = encoder.encode(text);
            // The extra byte holds the closing zero, which leaves at most 16383 bytes for the
            // question itself.
            var at = Module._pp_page_bridge_buffer(bytes.length + 1);
            if (!at) return {error: 'the question is too long'};
            HEAPU8.set(bytes, at);
            HEAPU8[at + bytes.length] = 0;
            var answer = Module._pp_page_bridge_answer();
            // The first zero byte is the end of the answer: the JSON writer escapes control
            // characters, so none can stand inside it.
            var end = answer;
            while (HEAPU8[end]) ++end;
            return JSON.parse(decoder.decode(HEAPU8.subarray(answer, end)));
        };
    });
#endif
}

// Clears the pointer only if it is still this bridge, so that destroying an older one does not
// disconnect a newer one.
PageBridge::~PageBridge() {
    if (connected == this) connected = nullptr;
}

// A name added twice keeps the later command.
void PageBridge::addCommand(std::string name, Command command) {
    commands_[std::move(name)] = std::move(command);
}

std::string PageBridge::answer(std::string_view request) {
    nlohmann::json out;
    // Broken JSON, a request that is not an object, an argument of the wrong type and a
    // std::exception from a command all end in the catch below and become an "error" answer.
    try {
        const nlohmann::json in = nlohmann::json::parse(request);
        const std::string what = in.value("what", "");
        if (what == "state") {
            const Screen& screen = host_.service<Screen>();
            out = {{"scene", host_.scenes().activeSceneName()},
                   {"loads", host_.scenes().sceneLoadCount()},
                   {"screen", {screen.width(), screen.height()}}};
        } else if (what == "rect") {
            out = rectOf(host_, in.value("name", ""));
        } else if (what == "shown") {
            out = {{"shown", findShown(host_, in.value("name", "")) != nullptr}};
        } else if (what == "text") {
            Object* object = findShown(host_, in.value("name", ""));
            const Text* text = object ? object->getComponent<Text>() : nullptr;
            out = text ? nlohmann::json{{"found", true}, {"text", text->text()}} : nlohmann::json{{"found", false}};
        } else if (what == "pose") {
            out = poseOf(host_, in.value("name", ""));
        } else if (what == "pref") {
            const std::string key = in.value("key", "");
            auto* platform = host_.findService<PlatformServices>();
            // Without platform services the page gets 0, which it cannot tell from a stored 0.
            out = {{"value", platform ? platform->preferences().getInt(key) : 0}};
        } else if (what == "command") {
            const std::string name = in.value("name", "");
            auto it = commands_.find(name);
            if (it == commands_.end()) {
                out = {{"error", "no command \"" + name + "\""}};
            } else {
                const std::string error = it->second();
                out = error.empty() ? nlohmann::json{{"ok", true}} : nlohmann::json{{"error", error}};
            }
        } else {
            out = {{"error", "no question \"" + what + "\""}};
        }
    } catch (const std::exception& e) {
        out = {{"error", std::string("not a question: ") + e.what()}};
    }
    // This runs outside the try. With replace, invalid UTF-8 in a name or text becomes a
    // replacement character; the default handler would throw here.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PageBridge::sceneLoaded(Host& host) {
    std::printf("scene loaded: %s\n", host.scenes().activeSceneName().c_str());
    // Flushed at once, so a script waiting for the line does not wait on a buffer.
    std::fflush(stdout);
}

} // namespace engine::web

// The two calls the page makes (Module.ppBridge above): where to write the question, then the
// answer to it. The answer stays valid until the next question.
namespace {
char question[16384];
std::string lastAnswer;
} // namespace

extern "C" {

#ifdef __EMSCRIPTEN__
EMSCRIPTEN_KEEPALIVE
#endif
char* pp_page_bridge_buffer(int size) {
    // The size counts the closing zero: 16384 fits, 16385 is refused.
    if (size <= 0 || static_cast<std::size_t>(size) > sizeof question) return nullptr;
    return question;
}

#ifdef __EMSCRIPTEN__
EMSCRIPTEN_KEEPALIVE
#endif
const char* pp_page_bridge_answer() {
    // Ends the text inside the buffer whatever was written there, since answer() receives it as a
    // zero-terminated string.
    question[sizeof question - 1] = '\0';
    // Kept in a static because the page reads the bytes after this function has returned.
    lastAnswer = engine::web::connected ? engine::web::connected->answer(question)
                                        : std::string(R"({"error":"the game is not running"})");
    return lastAnswer.c_str();
}
}
