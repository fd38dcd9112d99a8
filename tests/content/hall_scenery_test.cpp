// The match's hall is part of the scene: after the first frame the boards, the ceiling with its
// light panels and the court's mat stand under "Hall" as objects with meshes and materials
// (so every back end and the state dump see them), placed once, inside the match's own room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/host/headless_game.h"
#include "platform/engine/renderable.h"
#include "scenes/content/hall.h"
#include "scenes/match_scene_tuning.h"

namespace rf {
namespace {

TEST(HallScenery, TheMatchsHallIsPlacedOnceAsObjectsOfTheScene) {
    RunOptions options;
    options.first_scene = 2;
    HeadlessGame game(options);
    Engine& e = game.engine();
    GameObject* hall = e.find("Hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->children().empty());   // planned at the end of the first frame
    game.advance(1);
    const std::size_t pieces = hall->children().size();
    int boards = 0, lights = 0, mats = 0, floors = 0;
    for (const GameObject* piece : hall->children()) {
        const auto* look = piece->get<MeshRenderer>();
        ASSERT_NE(look, nullptr) << piece->name();
        ASSERT_TRUE(look->mesh) << piece->name();
        const std::string& name = piece->name();
        boards += name.rfind("Board", 0) == 0;
        floors += name == "HallFloor";
        if (name == "CeilingLight") {
            ++lights;
            EXPECT_TRUE(look->material->glowing);
        }
        if (name == "CourtMat") {
            ++mats;
            EXPECT_TRUE(look->mesh->plane);
            EXPECT_EQ(look->mesh->name.rfind("mat ", 0), 0u) << look->mesh->name;   // its line painted on
            EXPECT_EQ(look->material->color, content::kMatRubber);
            // Just above the room's floor, and wider and longer than the table.
            EXPECT_GT(piece->position().y, 0);
            EXPECT_LT(piece->position().y, 0.01f);
            EXPECT_GT(look->size.x, 2 * match_tuning::table.half_width);
            EXPECT_GT(look->size.z, 2 * match_tuning::table.half_length);
        }
    }
    EXPECT_EQ(boards, 4);   // one along the foot of each wall of the room
    EXPECT_EQ(mats, 1);
    EXPECT_GE(lights, 4);
    EXPECT_EQ(floors, 0);   // the room brings its own floor
    game.advance(30);
    EXPECT_EQ(hall->children().size(), pieces);
}

}  // namespace
}  // namespace rf
