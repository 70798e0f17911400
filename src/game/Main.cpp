// The game from the bomb prompt to the exit status.
#include "Minefield.h"

int main() {
  resetGame();
  readAloud = readAloudAsked();
  // A sighted player left with no board by a screen reader flag that outlived its program is
  // told why, and how to get the board back.
  if (readAloudOnSystemFlag()) {
    printLine(systemFlagText);
  }
  bombCount();
  buildField();
  showOutcome();
  return 1337;
}
