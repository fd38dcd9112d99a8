#pragma once
// The hall around the match: boards, a ceiling with light panels and the court's mat (see
// scenes/content/hall.h), placed as objects of the scene under the object that holds this
// component. It plans them once, at the end of the scene's first frame, from the boxes that
// stand in the scene then (the rackets wear the logos of their designs by then).
#include <vector>

#include "platform/engine/component.h"
#include "scenes/content/hall.h"

namespace rf {

class Engine;

class HallScenery : public Component {
public:
    void late_update() override;
    bool placed() const { return placed_; }

private:
    bool placed_ = false;
};

/// The active boxes of the scene, as the hall is planned from: axis-aligned bounds that hold
/// each box however it is turned.
std::vector<content::SceneBox> scene_boxes(const Engine& engine);
/// Makes one object per piece under `parent`, each a mesh with its material.
void place_hall_pieces(Engine& engine, GameObject& parent, const std::vector<content::HallPiece>& pieces);

}  // namespace rf
