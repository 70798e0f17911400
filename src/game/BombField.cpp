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
  if (y > 6 && y <= 9 && x > 13 && x <= 14) {
    return goalHere;
  }
  bRound = around;
  return clearHere;
}

void placeBombs() {
  const int columnRange = 15;  // columns 1 to 15: never the first, once beyond the last
  const int rowRange = 10;     // rows 1 to 10: never the top, once beyond the bottom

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
