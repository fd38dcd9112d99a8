#pragma once
// The computer's paddle: follows the ball while it is on its way, serves when the ball waits
// on its side, and returns the ball with a sideways part taken from the player's last swing,
// randomised or replaced according to the difficulty.
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/base/math.h"

namespace rf {
class Animator;
class GameObject;
class Text;
struct Material;
}  // namespace rf
class GameController;
class LevelManager;

class AI_Player : public rf::Component {
public:
    void check_wiring(rf::Wiring& wiring) const override;
    /// The lowest height the paddle may take (world units).
    static constexpr float kLowest = 1.4f;
    /// The paddle follows the ball only while its x stays strictly within +-this.
    static constexpr float kReach = 4;

    bool pro_mode = false;          // hardest difficulty: returns aim by the paddle's own x
    GameController* gc_ = nullptr;
    float batSpeed = 6;             // share per second of the way to the target
    rf::GameObject* ball = nullptr;
    float speed = 15;               // forward impulse of a return
    /// The turn flag: true while the ball is on its way to the computer (or it is to serve),
    /// false in the player's turn. One value for the whole program.
    static bool move;
    float hitDirection = 0;         // sideways factor of the next return, from the player's swing
    std::shared_ptr<rf::Material> MainMat;  // not used by the rules
    rf::GameObject* p = nullptr;    // not used by the rules
    rf::Vec3 firstPostion;
    int points = 0;
    rf::Text* show_points = nullptr;
    LevelManager* manager_script = nullptr;
    float R = 0, G = 0, B = 0;      // not used by the rules
    rf::Animator* CharacterAnimation = nullptr;
    bool firstServe = true;         // serve mode: trigger collider, returns disabled

    void SetDifficulity();
    /// Starts the computer's serve 2 s of game time from now.
    void AIServe();
    void StartMove();
    /// Back to serve mode and to the start position; the turn goes to the player.
    void Reset();
    void HitDirection(float x) { hitDirection = x; }
    /// The computer wins a rally.
    void AddPoint();
    rf::Sequence waitForCall(std::string animStr);

    void awake() override;
    void start() override;
    void update() override;
    void on_trigger_enter(rf::GameObject& other) override;
    void on_collision_enter(const rf::Collision& collision) override;

private:
    void PaintRacket();
};
