// The island's birds: the level hands its bird points to the flock when it starts, the birds sit
// on the perches and fly from point to point.
#include <gtest/gtest.h>

#include "ChainFixture.h"
#include "engine/core/Runtime.h"
#include "game/mining/BirdsController.h"
#include "game/mining/LevelController.h"

using namespace game;

TEST_F(ChainFixture, TheLevelHandsItsBirdPointsToTheFlock) {
    LaunchGame();
    ASSERT_EQ(ActiveScene(), "Level_1");
    LevelController* level = LevelController::Instance();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->birdsPoints.Perch.empty()) << "the first island has perches";
    auto* flock = engine::Runtime::FindFirst<BirdsController>();
    ASSERT_NE(flock, nullptr);
    ASSERT_EQ(flock->Birds(), flock->countBirds);
    const auto& perch = level->birdsPoints.Perch;
    const int flown = flock->Flights();
    for (int i = 0; i < flock->Birds(); ++i) {
        const int point = flock->TargetOf(i);
        ASSERT_GE(point, 0);
        if (flock->Flights() == 0 && point < static_cast<int>(perch.size())) {
            EXPECT_LT(glm::distance(flock->BirdPosition(i), perch[static_cast<size_t>(point)]->transform().position()),
                      1e-3f)
                << "bird " << i << " sits on its perch";
        }
    }
    Tick(60 * 20);
    EXPECT_GT(flock->Flights(), flown + flock->Birds()) << "every bird has flown more than once";
}
