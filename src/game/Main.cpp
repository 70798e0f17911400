// The game from the bomb prompt to the exit status.
#include <string>

#include "Minefield.h"
#include "Sound.h"
#include "Speech.h"

int main() {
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
  saySentence(outcomeSaid(died), SaidAt::outcome, "");
  std::string lastWord;
  readWord(lastWord);  // any word, or none at all, closes the game
  return 1337;
}
