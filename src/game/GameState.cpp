// The game state, defined here alone. Every variable gets its first value from resetGame, as a
// game starts.
#include "Minefield.h"

// ---- Marks -----------------------------------------------------------------
char playerChar;
char playerTrail;

// ---- Board -----------------------------------------------------------------
std::array<std::string, boardRows> lines;

// ---- Player ----------------------------------------------------------------
int userX;
int userY;
int uX2;
int uY2;
bool endIf;

// ---- Bombs -----------------------------------------------------------------
std::vector<int> bombsX;
std::vector<int> bombsY;
int bCount;
int minBombs;
int maxBombs;
int bRound;

// ---- Flow ------------------------------------------------------------------
bool won;
bool died;
std::string userMove;

// ---- Console -----------------------------------------------------------------
bool readAloud;

// ---- Words for a listener ----------------------------------------------------
int saidX;
int saidY;

namespace {

// The board as a new game shows it: the player top left, the goals W, I and N at the right edge
// of the bottom three rows.
constexpr std::string_view newRows[boardRows] = {
    "|O| | | | | | | | | | | | | | |", "| | | | | | | | | | | | | | | |",
    "| | | | | | | | | | | | | | | |", "| | | | | | | | | | | | | | | |",
    "| | | | | | | | | | | | | | | |", "| | | | | | | | | | | | | | | |",
    "| | | | | | | | | | | | | | | |", "| | | | | | | | | | | | | | |W|",
    "| | | | | | | | | | | | | | |I|", "| | | | | | | | | | | | | | |N|",
};

}  // namespace

void resetGame() {
  playerChar = 'O';
  playerTrail = 'x';
  for (int row = 0; row < boardRows; ++row) {
    lines[row] = newRows[row];
  }
  userX = userY = uX2 = uY2 = 0;
  endIf = false;
  bombsX.clear();
  bombsY.clear();
  bCount = 0;
  minBombs = 10;
  maxBombs = 55;
  bRound = 0;
  won = died = false;
  userMove.clear();
  readAloud = false;
  saidX = saidY = -1;  // no turn said yet
}
