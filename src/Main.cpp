// The game from the bomb prompt to the exit status.
#include <cstdlib>

#include "Console.h"
#include "Minefield.h"
#include "Sound.h"
#include "Speech.h"

bool won = false;
bool died = false;
std::string userMove;

namespace {

// Input has ended, or failed for good: nobody is left to answer, so the game stops here
// without another screen, and the exit status tells it was cut short.
[[noreturn]] void stopAtEndOfInput() { std::exit(1); }

}  // namespace

void bombCount() {
  std::cout << bombPromptText << minBombs << '-' << maxBombs << ')' << std::endl;
  saySentence(bombPromptSaid(), false, "");
  std::cin >> bCount;
  if (std::cin.fail()) {
    // No number and nothing more to read. (A word that is not a number leaves 0 and
    // stays pending; a number too large for an int leaves the nearest int.)
    if (bCount == 0 && (std::cin.eof() || std::cin.bad())) {
      stopAtEndOfInput();
    }
    // What failed to read as a number is read again as the first command word.
    std::cin.clear();
  }
  clearConsole();
}

void buildField() {
  userX = 0;
  userY = 0;
  uX2 = 0;
  uY2 = 0;
  placeBombs();

  while (!won) {
    // The bomb is asked about before the goal, so a bomb on a goal cell kills.
    const int cell = isBombThere(uX2, uY2);
    if (cell == bombHere) {
      won = true;
      died = true;
    } else if (cell == goalHere) {
      won = true;
    } else {
      // A console read aloud shows the turn in words alone: its screen reader would read the
      // whole drawing before the count.
      if (!consoleReadAloud()) {
        drawField();
        std::cout << countText << bRound << std::endl;
        printLine(makeMoveText);
        printLine(keyLegendText);
      }
      sayTurn(userMove);
      if (!(std::cin >> userMove)) {
        stopAtEndOfInput();
      }
      moveCharacter(userMove);
      clearConsole();
    }
  }
}

int main() {
  // Only the game's own streams touch the console, so they need not keep in step with C's
  // stdio: reading a word then costs no library call per character.
  std::ios::sync_with_stdio(false);

  // A sighted player left with no board by a screen reader flag that outlived its program is
  // told why, and how to get the board back.
  if (consoleReadAloudOnSystemFlag()) {
    printLine(systemFlagText);
  }
  bombCount();
  buildField();

  if (died) {
    printLine(diedText);
    sndPlaySoundA(deathCue, SND_FILENAME | SND_ASYNC);
  } else {
    printLine(wonText);
    sndPlaySoundA(victoryCue, SND_FILENAME | SND_ASYNC);
  }

  printLine(exitPromptText);
  saySentence(outcomeSaid(died), true, "");
  std::string lastWord;
  std::cin >> lastWord;  // any word, or none at all, closes the game
  return 1337;
}
