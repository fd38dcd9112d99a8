#pragma once
// The ball and the rules of the table: launches the ball when a paddle serves, keeps it below
// the ceiling, counts its contacts with the table halves and the walls, decides a rally that
// has died, and sets up the next serve, choosing the server by the score.
#include <string>

#include "platform/engine/component.h"
#include "platform/base/math.h"

namespace rf {
class AudioSource;
class GameObject;
}  // namespace rf
class Human_Player;
class AI_Player;
class LevelManager;

class PingPong_Ball : public rf::Component {
public:
    void check_wiring(rf::Wiring& wiring) const override;
    /// The ball is never higher than this (world units).
    static constexpr float kCeiling = 2.2f;
    /// A rally ends at this many counted contacts since the last paddle touch.
    static constexpr int kDeadContacts = 4;
    // The serve's impulses.
    static constexpr float kServeForward = 12;      // along the serving paddle's forward direction
    static constexpr float kServeDown = 2.7f;       // straight down
    static constexpr float kServeSideways = 1.4f * 2;   // to the ball's own right

    rf::AudioSource* soundTable = nullptr;
    rf::AudioSource* soundRacket = nullptr;
    int factor = 0;                 // side sign drawn at every serve: the serve goes to that side
    float serveSideways = kServeSideways;   // scene value: size of the serve's sideways impulse
    bool reset = false;             // from a serve until the next Reset
    Human_Player* userBatScript = nullptr;
    AI_Player* aiBatScript = nullptr;
    std::string batStatus;          // "ubat" / "abat": the last paddle hit; empty before the first

private:
    float speed = kServeForward;    // forward serve impulse

public:
    rf::Vec3 firstpostion;          // where the ball waits for the player's serve
    rf::Vec3 secondPosition;        // where the ball waits for the computer's serve

private:
    bool firstServe = false;        // a served ball that has not yet touched the computer's half

public:
    rf::GameObject* UserbatTransform = nullptr;
    rf::GameObject* AibatTransform = nullptr;
    int groundCount = 0;            // counted contacts since the last paddle touch or point

private:
    std::string tableSideName;      // the half touched last; never cleared

public:
    bool ai_serve = false;          // the computer serves the rally being set up or played
    LevelManager* manager_script = nullptr;

    /// Set by the net when it gives the rally's point: until the net's reset the ball's contacts
    /// no longer decide anything, so the rally cannot be scored twice. Cleared by Reset.
    bool netDecided = false;

    /// Launches the ball away from the serving paddle `t`; reached by the message "Serve".
    void Serve(rf::GameObject* t);
    /// Sets up the next serve: the ball waits at the server's place, the paddles go back to
    /// serve mode, and a computer serve is scheduled.
    void Reset();
    void PlaySoundTable();
    void PlaySoundRacket();

    /// The half touched last ("UserSideTable", "AiSideTable" or empty), for the game's records.
    const std::string& last_table_side() const { return tableSideName; }
    bool serve_in_flight() const { return firstServe; }

    void awake() override;
    void start() override;
    void update() override;
    void late_update() override;
    void on_collision_enter(const rf::Collision& collision) override;

private:
    void KeepBelowCeiling();
    void SwitchToRallyMode();
    void AwardDeadBall();
};
