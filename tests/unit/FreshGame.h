// Puts the game state back to how a new process finds it, and captures what the game prints.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "FrontEndRecorder.h"
#include "Minefield.h"

class FreshGame : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGame();
    resetFrontEnd();
  }

  // What the game reads from here on, as if typed, then the end of the input.
  static void type(const std::string& text) { typeParts({text}); }

  // Lays bombs by hand, in cell coordinates.
  static void layBombs(std::initializer_list<std::pair<int, int>> cells) {
    for (auto [column, row] : cells) {
      bombsX.push_back(column);
      bombsY.push_back(row);
    }
  }
};
