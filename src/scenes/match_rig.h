#pragma once
// The physical match (table, net, paddles, ball, camera, character) as the match scene's
// builder made it, handed to the builder of the match's flow and interface.
#include <memory>

class PingPong_Ball;
class Human_Player;
class AI_Player;
class GameController;
class Table_Net;
class TouchDragPaddle;
class Camera_Follow;

namespace rf {
class GameObject;
struct Material;

struct MatchRig {
    GameObject* ball = nullptr;
    GameObject* user_paddle = nullptr;
    GameObject* user_racket_face = nullptr;   // the player's racket as drawn, leaning into its strokes
    GameObject* ai_paddle = nullptr;
    GameObject* net = nullptr;
    GameObject* far_table = nullptr;       // the computer's half, where the table's logo lies
    GameObject* camera = nullptr;
    GameObject* character = nullptr;      // "Sitting Disbelief"
    GameObject* game_controller = nullptr; // the object tagged "GameController" (created by the rig)
    PingPong_Ball* ball_script = nullptr;
    Human_Player* user_script = nullptr;
    AI_Player* ai_script = nullptr;
    GameController* scoring = nullptr;
    Table_Net* net_script = nullptr;
    TouchDragPaddle* drag = nullptr;
    Camera_Follow* camera_follow = nullptr;
    std::shared_ptr<Material> table_material;        // every table-top part
    std::shared_ptr<Material> user_racket_material;
    std::shared_ptr<Material> ai_racket_material;
};

}  // namespace rf
