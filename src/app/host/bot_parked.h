#pragma once
// A bot that does not play: it keeps its racket at the ball's place across the table, parked
// at one depth, either as near the net as the racket may go or behind its end, and only
// steps up to the waiting ball to serve. It shows whether standing still at one place wins.
namespace rf {

class Engine;

class ParkedFollower {
public:
    explicit ParkedFollower(bool near_net) : near_net_(near_net) {}
    /// Moves the pointer for the coming frame; call before every frame.
    void act(Engine& engine);

private:
    bool near_net_;
    double waiting_since_ = -1;   // game time the ball was first seen waiting for our serve
    float sx_ = 640, sy_ = 500;
};

}  // namespace rf
