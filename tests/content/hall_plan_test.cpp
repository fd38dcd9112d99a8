// The hall fits the scene: a room the scene builds (floor and four walls) is found and dressed
// inside its walls; a scene without one gets a hall around what it holds.
#include <gtest/gtest.h>

#include "scenes/content/hall.h"

namespace rf::content {
namespace {

std::vector<SceneBox> table() {
    return {{{0, 1.05f, -1.2f}, {1.5f, 0.05f, 1.2f}}, {{0, 1.05f, 1.2f}, {1.5f, 0.05f, 1.2f}}, {{1.35f, 0.5f, 2.1f}, {0.04f, 0.5f, 0.04f}}};
}

std::vector<SceneBox> room() {
    auto boxes = table();
    boxes.push_back({{0, -0.5f, 0}, {5.5f, 0.5f, 7.5f}});     // floor, top at 0
    boxes.push_back({{-5.5f, 1.75f, 0}, {0.5f, 1.75f, 7.5f}});
    boxes.push_back({{5.5f, 1.75f, 0}, {0.5f, 1.75f, 7.5f}});
    boxes.push_back({{0, 1.75f, -7.5f}, {5, 1.75f, 0.5f}});
    boxes.push_back({{0, 1.75f, 7.5f}, {5, 1.75f, 0.5f}});
    return boxes;
}

TEST(HallPlan, FindsTheInsideOfTheScenesRoom) {
    const HallLayout l = plan_hall(room());
    EXPECT_TRUE(l.room);
    EXPECT_FLOAT_EQ(l.floor_y, 0);
    EXPECT_FLOAT_EQ(l.min_x, -5);
    EXPECT_FLOAT_EQ(l.max_x, 5);
    EXPECT_FLOAT_EQ(l.min_z, -7);
    EXPECT_FLOAT_EQ(l.max_z, 7);
    EXPECT_FLOAT_EQ(l.height, 3.5f);
}

TEST(HallPlan, EveryPieceOfADressedRoomStaysInsideItsWalls) {
    const HallLayout l = plan_hall(room());
    for (const HallPiece& p : build_hall(l)) {
        EXPECT_GE(p.centre.x - p.size.x / 2, l.min_x - 1e-4f);
        EXPECT_LE(p.centre.x + p.size.x / 2, l.max_x + 1e-4f);
        EXPECT_GE(p.centre.z - p.size.z / 2, l.min_z - 1e-4f);
        EXPECT_LE(p.centre.z + p.size.z / 2, l.max_z + 1e-4f);
        EXPECT_GE(p.centre.y, l.floor_y);
    }
}

TEST(HallPlan, WithoutARoomTheHallEnclosesTheScene) {
    const HallLayout l = plan_hall(table());
    EXPECT_FALSE(l.room);
    EXPECT_FLOAT_EQ(l.floor_y, 0);   // where the table's legs stand
    EXPECT_LT(l.min_x, -3);
    EXPECT_GT(l.max_x, 3);
    EXPECT_LT(l.min_z, -4);
    EXPECT_GT(l.max_z, 4);
    bool floor = false;
    for (const HallPiece& p : build_hall(l)) floor = floor || (p.flat && p.size.x > 10);
    EXPECT_TRUE(floor);
}

TEST(HallPlan, ARoomMissingAWallIsNotARoom) {
    auto boxes = room();
    boxes.pop_back();
    EXPECT_FALSE(plan_hall(boxes).room);
}

TEST(HallPlan, AnEmptySceneGetsADefaultHall) {
    const HallLayout l = plan_hall({});
    EXPECT_FALSE(l.room);
    EXPECT_FALSE(build_hall(l).empty());
}

}  // namespace
}  // namespace rf::content
