// Puts the game state back to how a new process finds it, and captures what the game prints.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <initializer_list>
#include <sstream>
#include <utility>

#include "Minefield.h"

// The unit tests see a console nobody asked to read aloud, whatever the environment they are run
// in: set before main, so before the game first asks.
inline const bool accessibleUnset = unsetenv("ACCESSIBLE") == 0;

class FreshGame : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGame();
    screen.str("");
    realOutput = std::cout.rdbuf(screen.rdbuf());
  }
  void TearDown() override {
    std::cout.rdbuf(realOutput);
    std::cin.rdbuf(realInput);
    std::cin.clear();
  }

  // What the game reads from here on, as if typed.
  void type(const std::string& text) {
    typed.str(text);
    realInput = std::cin.rdbuf(typed.rdbuf());
  }

  // Lays bombs by hand, in cell coordinates.
  static void layBombs(std::initializer_list<std::pair<int, int>> cells) {
    for (auto [column, row] : cells) {
      bombsX.push_back(column);
      bombsY.push_back(row);
    }
  }

  std::ostringstream screen;  // everything printed since SetUp, cues and clears included

 private:
  std::istringstream typed;
  std::streambuf* realOutput = nullptr;
  std::streambuf* realInput = std::cin.rdbuf();
};
