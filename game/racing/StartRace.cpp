/*
 * Drives the race start as one coroutine that begins with the scene object and ends in StartAI.
 * The countdown switches cameras and rewrites the counter at fixed marks on a shared timeline;
 * StartAI then flips the scene from intro to race. Scene references are tested before use, so a
 * missing camera, label or car skips its own step and the rest still runs.
 */
#include "game/racing/StartRace.h"

#include <algorithm>
#include <string>

#include "engine/core/Host.h"
#include "engine/ui/Text.h"
#include "game/SceneArray.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/Game_Controller.h"
#include "game/progress/_PlayerPrefs.h"
#include "game/racing/PositoningMeshContols.h"
#include "kits/vehicles/AIDriver.h"
#include "kits/vehicles/RunRecorder.h"

void StartRace::start() {
    Static = this;
    SetActive(counter, true);
    startSequence(StartCountDown());
}

void StartRace::SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.get()) o->setActive(active);
}

engine::Object* StartRace::Camera(int index) { return game::sceneElement(cameras, index, "StartRace", "cameras"); }

// Looks the text component up on the counter object at each call and does nothing if either is
// missing. The colour channels run from 0 to 1 and the text is fully opaque.
void StartRace::ShowCount(int number, float r, float g, float b) {
    engine::Object* o = counter.get();
    engine::Text* text = o ? o->getComponent<engine::Text>() : nullptr;
    if (!text) return;
    text->setText(std::to_string(number));
    text->setColor({r, g, b, 1});
}

engine::Sequence StartRace::StartCountDown() {
    // Each step waits for its mark on one timeline from the first step, so the frames a wait
    // runs over do not add up: go comes 6.0 s after the start, to the frame.
    const double begin = time().timeAsDouble();
    // Waits for what is left until the mark, not for a fixed length. If the 2 s step really
    // resumes at 2.03, the wait for mark 4 is 1.97 s; a mark already passed gives 0 instead of a
    // negative wait.
    auto untilMark = [this, begin](double mark) {
        return engine::waitSeconds(std::max(0.0, begin + mark - time().timeAsDouble()));
    };
    if (engine::Object* c = Camera(0)) c->setActive(true);
    ShowCount(3, 0, 1, 1);
    co_await untilMark(2);
    if (engine::Object* c = Camera(0)) c->setActive(false);
    if (engine::Object* c = Camera(1)) c->setActive(true);
    ShowCount(2, 0, 1, 0);
    co_await untilMark(4);
    if (engine::Object* c = Camera(1)) c->setActive(false);
    if (engine::Object* c = Camera(2)) c->setActive(true);
    ShowCount(1, 1, 0, 0);
    co_await untilMark(5.2);
    // The main camera comes on 0.8 s before go, while the third intro camera is still active;
    // StartAI switches that one off.
    if (Game_Controller* setUp = Game_Controller::Static.get()) SetActive(setUp->mainCamera, true);
    co_await untilMark(6);
    StartAI();
}

void StartRace::StartAI() {
    started_ = true;
    if (auto* recorder = host().findObjectOfType<kits::vehicles::RunRecorder>()) recorder->ToggleRecording();
    SetActive(counter, false);
    if (engine::Object* c = Camera(2)) c->setActive(false);
    SetActive(lapsText, true);
    SetActive(positionText, true);
    if (GamePlayScript* screen = GamePlayScript::Static.get()) screen->ColorChangeToOne();
    // Only the driver component is enabled here; an entry with no object or no AIDriver is passed
    // over.
    for (const auto& car : aiCars)
        if (engine::Object* o = car.get())
            if (auto* driver = o->getComponent<kits::vehicles::AIDriver>()) driver->setEnabled(true);
    if (PositoningMeshContols* markers = PositoningMeshContols::Static.get()) markers->EnableMesh();
    // The new time scale is set after the countdown has finished, so it does not shorten it. Later
    // waits in game time do shrink: at 1.5, a wait of 3 s lasts 2 real seconds.
    host().time().setTimeScale(_PlayerPrefs::GetCurrentLevelNumber() == 6 ? 1.5f : 1.3f);
}
