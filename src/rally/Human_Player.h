#pragma once
// The player's paddle: measures how the paddle moves, tilts it with its sideways position,
// serves the waiting ball and hits the ball back in the player's turn. A fast swing adds a
// short chain of sideways pushes that bends the ball's flight.
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/base/math.h"

namespace rf {
class Animator;
class GameObject;
class Text;
struct Texture;
}  // namespace rf
class GameController;
class AI_Player;
class LevelManager;

class Human_Player : public rf::Component {
public:
    void check_wiring(rf::Wiring& wiring) const override;
    // How the paddle moves and tilts; whoever predicts a hit (the bot) reads these. The hit
    // itself is the rule in rally/player_hit.h.
    static constexpr float kLagRate = 5;          // per second: how fast the lagging position catches up
    static constexpr float kTiltPerUnit = -7;     // degrees about z per unit of sideways position

    GameController* gc_ = nullptr;

private:
    rf::Vec3 cp;                    // the paddle's position at its last hit
    rf::Vec3 lp;                    // trails the paddle by about a fifth of a second

public:
    float speed = 0;                // not used by the rules
    float racketMovingSpeed = 1;    // scales the swing speed in the push test
    float lastVelocity = 0;         // not used by the rules
    AI_Player* aiBat = nullptr;
    std::shared_ptr<const rf::Texture> particleTexture;  // not used by the rules
    rf::GameObject* p = nullptr;    // not used by the rules
    bool firstServe = true;         // serve mode: the next touch of the ball is a serve
    rf::Vec3 firstPostion;

private:
    int counter = 0;                // steps taken by the push chains, shared by all of them

public:
    int points = 0;
    rf::Text* show_points = nullptr;
    bool canMoveWithMouse = true;
    LevelManager* manager_script = nullptr;
    rf::GameObject* ParentObject = nullptr;  // not used by the rules

private:
    rf::Vec3 PreFramePosition;

public:
    rf::Animator* CharacterAnimation = nullptr;

private:
    float ObjSpeed = 0;             // units per second over the last frame

public:
    rf::GameObject* direction_ = nullptr;  // not used by the rules

    /// Back to serve mode; the paddle stays where it is.
    void Reset();
    /// Called at every contact of the ball with the player's half; it has no effect.
    void RegisterSpin() {}
    /// The player wins a rally.
    void AddPoint();
    rf::Sequence waitForCall(std::string animStr);
    /// One step of the push chain on the ball collider `other`.
    rf::Sequence force(rf::GameObject* other, float values);

    float object_speed() const { return ObjSpeed; }
    rf::Vec3 lagging_position() const { return lp; }
    int push_steps() const { return counter; }

    void awake() override;
    void start() override;
    void update() override;
    void on_trigger_enter(rf::GameObject& other) override;
    void on_collision_enter(const rf::Collision& collision) override;

private:
    void CommonHit(rf::GameObject& ball);
    float SwingDelta() const;
};
