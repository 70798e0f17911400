// The game from the bomb prompt to the exit status.
#include <string>

#include "FrontEnd.h"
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

  if (died) {
    printLine(diedText);
    sndPlaySoundA(deathCue, SND_FILENAME | SND_ASYNC);
  } else {
    printLine(wonText);
    sndPlaySoundA(victoryCue, SND_FILENAME | SND_ASYNC);
  }

  printLine(exitPromptText);
  saySentence(outcomeSaid(died), SaidAt::outcome, "");
  std::string lastWord;
  readWord(lastWord);  // any word, or none at all, closes the game
  return 1337;
}
