/*
 * Checks how the field answers for a cell and how it is filled with bombs. Hand-laid bombs pin
 * down isBombThere: 1 on a bomb, 77 on a goal cell, otherwise 0, and only with 0 is the neighbour
 * count written to bRound. placeBombs is then held to its limits of 10 and 55 draws and to the
 * exact order of its random numbers. The fixture resets the shared game state before each test, so
 * no bombs carry over.
 */
#include <climits>
#include <cstdlib>
#include <set>
#include <utility>

#include "FreshGame.h"

namespace {

using BombField = FreshGame;

struct QueryCase {
  const char* name;
  std::vector<std::pair<int, int>> bombs;
  int x, y;
  int answer;  // what isBombThere returns
  int around;  // bRound afterwards (left at 99 when the answer is not 0)
};

class Query : public FreshGame, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(Query, AnswersBombGoalOrCount) {
  const QueryCase& c = GetParam();
  for (auto [column, row] : c.bombs) layBombs({{column, row}});
  // Eight neighbours can't add up to 99, so finding it afterwards shows that bRound was not
  // written.
  bRound = 99;
  EXPECT_EQ(isBombThere(c.x, c.y), c.answer);
  EXPECT_EQ(bRound, c.around);
}

// The board's cells run from 0 to 14 and 0 to 9, but bombs are drawn from 1 to 15 and 1 to 10. A
// bomb at (15, 3) is therefore off the board yet counts from (14, 3). A bomb also outranks a goal:
// (14, 9) answers 1 with a bomb on it and 77 without.
const QueryCase queryCases[] = {
    {"EmptyField", {}, 5, 5, 0, 0},
    {"AllEightNeighbours",
     {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}},
     5,
     5,
     0,
     8},
    {"TwoCellsAwayDoNotCount", {{3, 5}, {7, 5}, {5, 3}, {5, 7}, {7, 7}}, 5, 5, 0, 0},
    {"BombUnderfoot", {{4, 4}, {5, 5}}, 5, 5, 1, 99},
    {"BombBeyondLastColumnCounts", {{15, 3}}, 14, 3, 0, 1},
    {"BombBeyondBottomRowCounts", {{6, 10}}, 6, 9, 0, 1},
    {"BombBeyondTheCornerCounts", {{15, 10}, {15, 9}}, 14, 6, 0, 0},
    {"StartCellSeesOnlyItsDiagonal", {{1, 1}, {2, 1}, {1, 2}}, 0, 0, 0, 1},
    {"GoalCellWithBombsAround", {{13, 8}, {15, 8}}, 14, 8, 77, 99},
    {"EveryGoalCellIsAGoal", {}, 14, 7, 77, 99},
    {"BottomGoalCell", {}, 14, 9, 77, 99},
    {"CellAboveTheGoals", {}, 14, 6, 0, 0},
    {"CellLeftOfTheGoals", {}, 13, 8, 0, 0},
    {"BombOnAGoalCellKills", {{14, 9}}, 14, 9, 1, 99},
};

INSTANTIATE_TEST_SUITE_P(Cells, Query, ::testing::ValuesIn(queryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BombField, CornerBeyondTheBoardTouchesOnlyTheBottomRightCell) {
  layBombs({{15, 10}});
  EXPECT_EQ(isBombThere(14, 9), 77) << "the goal answer wins over a count";
  EXPECT_EQ(isBombThere(13, 9), 0);
  EXPECT_EQ(bRound, 0);
  // Adds to the first bomb: (15, 10) is two columns away from (13, 9), while (14, 10) touches it
  // diagonally, so the count becomes 1.
  layBombs({{14, 10}});
  EXPECT_EQ(isBombThere(13, 9), 0);
  EXPECT_EQ(bRound, 1);
}

struct BoundCase {
  int asked;
  int draws;
};

class Bounds : public FreshGame, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(Bounds, RequestIsMovedToTheNearestBound) {
  bCount = GetParam().asked;
  placeBombs();
  EXPECT_EQ(bCount, GetParam().draws);
  EXPECT_EQ(bombsX.size(), bombsY.size());
  // Repeated cells are dropped, so there may be fewer bombs than draws, but the first draw can't
  // be a repeat.
  EXPECT_LE(static_cast<int>(bombsX.size()), bCount);
  EXPECT_GE(bombsX.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, Bounds,
                         ::testing::Values(BoundCase{INT_MIN, 10}, BoundCase{-5, 10},
                                           BoundCase{0, 10}, BoundCase{10, 10}, BoundCase{11, 11},
                                           BoundCase{33, 33}, BoundCase{54, 54}, BoundCase{55, 55},
                                           BoundCase{56, 55}, BoundCase{INT_MAX, 55}),
                         [](const auto& info) {
                           const int asked = info.param.asked;
                           // Test names can't hold a minus sign, so -5 becomes Minus5.
                           return (asked < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(static_cast<long>(asked)));
                         });

// The layout repeats the generator, draw by draw: column first, then row, repeats dropped.
TEST_F(BombField, LayoutFollowsTheGeneratorAndDropsRepeats) {
  bCount = 55;
  placeBombs();
  // placeBombs seeded from the clock; find that seed again by replaying nearby seconds.
  bool replayed = false;
  const long now = static_cast<long>(std::time(nullptr));
  // The clock may have ticked since placeBombs ran, so earlier seconds are tried too, newest
  // first.
  for (long seed = now; seed >= now - 5 && !replayed; --seed) {
    std::srand(static_cast<unsigned>(seed));
    std::vector<int> columns, rows;
    std::set<std::pair<int, int>> taken;
    for (int draw = 0; draw < 55; ++draw) {
      const int column = std::rand() % 15 + 1;
      const int row = std::rand() % 10 + 1;
      // A repeat still uses up its two random numbers, which keeps the later draws in step.
      if (taken.insert({column, row}).second) {
        columns.push_back(column);
        rows.push_back(row);
      }
    }
    replayed = columns == bombsX && rows == bombsY;
  }
  EXPECT_TRUE(replayed);
  for (std::size_t i = 0; i < bombsX.size(); ++i) {
    EXPECT_TRUE(bombsX[i] >= 1 && bombsX[i] <= 15) << bombsX[i];
    EXPECT_TRUE(bombsY[i] >= 1 && bombsY[i] <= 10) << bombsY[i];
  }
}

}  // namespace
