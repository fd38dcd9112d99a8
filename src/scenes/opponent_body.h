#pragma once
// The computer's player: a low-poly figure standing behind its end of the table, holding the
// computer's racket. Its hand is a child of the racket, so it goes wherever the racket goes;
// each frame the figure steps sideways (and crouches or rises) to keep that hand within reach
// and its racket arm is laid from the shoulder through a bent elbow to the hand. The figure has
// no physics body: the ball never meets it.
#include "platform/base/math.h"
#include "platform/engine/component.h"

namespace rf {
class GameObject;

/// Where an elbow goes for a shoulder and a hand, the arm bending toward `pole`; a hand out of
/// reach is reached for along the straight line.
struct ArmBend {
    Vec3 elbow, hand;
};
ArmBend bend_arm(Vec3 shoulder, Vec3 hand, Vec3 pole, float upper_length, float fore_length);

class OpponentBody : public Component {
public:
    GameObject* hand = nullptr;        // a child of the racket, at its grip
    GameObject* upper_arm = nullptr;   // unit cylinders along their own y axis
    GameObject* forearm = nullptr;
    GameObject* elbow = nullptr;
    Vec3 shoulder_local;               // the racket shoulder, in the figure's frame
    Vec3 rest_position;                // where the figure stands with the racket in the middle
    Vec3 side_offset;                  // the figure stands this far beside its hand
    float upper_length = 0, fore_length = 0;
    float arm_radius = 0;

    void start() override { late_update(); }
    void late_update() override;
};

}  // namespace rf
