// The hidden bombs: laying them from the clock, and asking about one cell.
#include <cstdlib>
#include <ctime>

#include "Minefield.h"

int isBombThere(int x, int y) {
  int around = 0;
  for (std::size_t i = 0; i < bombsX.size(); ++i) {
    if (bombsX[i] == x && bombsY[i] == y) {
      return bombHere;  // a bomb wins over a goal letter
    }
    // Bombs one cell beyond the last column or row count like any other neighbour.
    if (bombsX[i] >= x - 1 && bombsX[i] <= x + 1 && bombsY[i] >= y - 1 && bombsY[i] <= y + 1) {
      ++around;
    }
  }
  if (x == goalColumn && y >= firstGoalRow && y < boardRows) {
    return goalHere;
  }
  bRound = around;
  return clearHere;
}

void placeBombs() {
  // Columns 1 to 15 and rows 1 to 10: never the first column or the top row, and once beyond the
  // last of each.
  const int columnRange = boardColumns;
  const int rowRange = boardRows;

  std::srand(static_cast<unsigned>(static_cast<int>(std::time(nullptr))));

  if (bCount <= minBombs) {
    bCount = minBombs;
  } else if (bCount >= maxBombs) {
    bCount = maxBombs;
  }

  for (int draw = 0; draw < bCount; ++draw) {
    const int column = std::rand() % columnRange + 1;  // the column is always drawn first
    const int row = std::rand() % rowRange + 1;
    // A draw on a bomb already laid is dropped, not drawn again; one on a goal cell stays.
    if (isBombThere(column, row) != bombHere) {
      bombsX.push_back(column);
      bombsY.push_back(row);
    }
  }
}
