// Puts the game state back to how a new process finds it, and captures what the game prints.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "FrontEndRecorder.h"
#include "Minefield.h"

// The front end reset, and the game's reads as a new process finds them, nothing read in and no
// state left from the test before: what that test left in the input is read to its end, and the
// states cleared, as any player may. (The output, once it refused a write, refuses every one
// after, as in a process: a test that has it refuse runs in a process of its own.)
inline void resetFrontEndAndReads() {
  resetFrontEnd();
  mostBytesARead = inputBufferBytes;
  clearInput();
  for (std::string word; readWord(word);) {
  }
  clearInput();
}

class FreshGame : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGame();
    resetFrontEndAndReads();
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
