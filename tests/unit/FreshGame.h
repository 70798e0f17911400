// Puts the game state back to how a new process finds it, and captures what the game prints.
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "Minefield.h"

class FreshGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken at the first SetUp, after every initial value is in place and before any test ran.
    static const auto newRows = lines;
    lines = newRows;
    userX = userY = uX2 = uY2 = 0;
    endIf = false;
    bombsX.clear();
    bombsY.clear();
    bCount = 0;
    bRound = 0;
    saidX = saidY = -1;
    screen.str("");
    realOutput = std::cout.rdbuf(screen.rdbuf());
  }
  void TearDown() override { std::cout.rdbuf(realOutput); }

  // Lays bombs by hand, in cell coordinates.
  static void layBombs(std::initializer_list<std::pair<int, int>> cells) {
    for (auto [column, row] : cells) {
      bombsX.push_back(column);
      bombsY.push_back(row);
    }
  }

  std::ostringstream screen;  // everything printed since SetUp, cues included

 private:
  std::streambuf* realOutput = nullptr;
};
