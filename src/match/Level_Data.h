#pragma once
// One row of the match's level table. The match reads isTimeBased and Instruction; the other
// fields travel with the row for the scene builder (which takes a level's time and objective
// count from them when it fills the controller).
#include <string>

#include "platform/base/math.h"

namespace rf {
class GameObject;
}

struct Level_Data {
    /// Where a level places its content, when it has any.
    struct Pose {
        rf::Vec3 position;
        rf::Quat rotation;
    };

    rf::GameObject* LevelObject = nullptr;
    Pose SpawnPoint;
    int Objective = 1;
    bool isTimeBased = false;
    float LevelTime = 0;
    std::string Instruction;
};
