#include "match/GameTutorial.h"

#include "common/game_names.h"
#include "match/LevelManager.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace {
constexpr double kGapSeconds = 3;       // game time between one step and the next
constexpr float kMatchTimeScale = 1.5f;

void show(rf::GameObject* o, bool on) {
    if (o) o->set_active(on);
}
rf::GameObject* step(const std::vector<rf::GameObject*>& steps, int index) {
    return index >= 0 && index < static_cast<int>(steps.size()) ? steps[std::size_t(index)] : nullptr;
}
}  // namespace

void GameTutorial::awake() {
    expose("ShowInstruction", [this](const rf::MessageArg& a) { ShowInstruction(a.as_int()); });
}

void GameTutorial::start() {
    // "How to play" comes first: the first step opens once it is dismissed, not on top of it.
    if (auto* controller = engine().find_with_tag(game_names::game_controller_tag)) {
        auto* level = controller->get<LevelManager>();
        if (level && level->Instructions && level->Instructions->active_in_hierarchy()) {
            level->AfterInstructions = [this] { ShowFirstStep(); };
            return;
        }
    }
    ShowFirstStep();
}

void GameTutorial::ShowFirstStep() {
    show(MsgPanel, true);
    show(step(Instruction, 0), true);
    nextMsg = true;
    x += 1;
}

void GameTutorial::ShowInstruction(int count) {
    if (!nextMsg || count != x) return;
    // While the match is held (paused, instructions open, level over) a step's control must not
    // set the match going again.
    if (engine().time_scale() == 0) return;
    x = count + 1;
    engine().set_time_scale(kMatchTimeScale);
    show(MsgPanel, false);
    show(step(Instruction, count - 1), false);
    nextMsg = false;
    start_sequence(ShowNextMsg(count));
}

rf::Sequence GameTutorial::ShowNextMsg(int count) {
    co_await rf::wait_seconds(kGapSeconds);
    if (count != static_cast<int>(Instruction.size())) {
        show(MsgPanel, true);
        show(step(Instruction, count), true);
        nextMsg = true;
    } else if (auto* controller = engine().find_with_tag(game_names::game_controller_tag)) {
        if (auto* level = controller->get<LevelManager>()) {
            level->Objectives -= 1;
            level->OnLevelCheck();
        }
    }
}

void GameTutorial::check_wiring(rf::Wiring& wiring) const {
    wiring.require(MsgPanel, "GameTutorial.MsgPanel");
}
