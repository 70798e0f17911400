// The game's flow: the bomb prompt, then the turns until the game is over, then the outcome, each
// shown and said.
// A console read aloud prints the turns in place of the board, earlier turns staying above to be
// read back; every sentence is also handed to the platform's listener, where it has one beside
// the console (a web page's screen reader).
#include <cstdlib>
#include <string>

#include "FrontEnd.h"
#include "Minefield.h"

namespace {

// Input has ended, or failed for good: nobody is left to answer, so the game stops here
// without another screen, and the exit status tells it was cut short.
[[noreturn]] void stopAtEndOfInput() { std::exit(1); }

// Says the turn: printed on a console read aloud, in place of the board, handed to every
// listener, and remembered, so the next turn can tell whether its word moved the player.
void sayTurn(const std::string& lastWord) {
  const bool handedOver = listenerBesideConsole();
  if (readAloud || handedOver) {
    const std::string sentence = turnSaid(lastWord);
    if (readAloud) {
      printLine(sentence);
      printLine(saidX < 0 ? keysPromptSaid() : std::string(movePromptText));
    }
    if (handedOver) {
      saySentence(sentence, SaidAt::turn, openMovesSaid());
    }
  }
  saidX = uX2;
  saidY = uY2;
}

}  // namespace

void bombCount() {
  printLine(std::string(bombPromptText) + std::to_string(minBombs) + '-' +
            std::to_string(maxBombs) + ')');
  saySentence(bombPromptSaid(), SaidAt::bombPrompt, "");
  if (!readNumber(bCount)) {
    // No number and nothing more to read. (A word that is not a number leaves 0 and
    // stays pending; a number too large for an int leaves the nearest int.)
    if (bCount == 0 && inputEnded()) {
      stopAtEndOfInput();
    }
    // What failed to read as a number is read again as the first command word.
    clearInput();
  }
  clearConsole();
}

void showTurn(const std::string& lastWord) {
  // A console read aloud shows the turn in words alone: its screen reader would read the whole
  // drawing before the count.
  if (!readAloud) {
    drawField();
    printLine(std::string(countText) + std::to_string(bRound));
    printLine(makeMoveText);
    printLine(keyLegendText);
  }
  sayTurn(lastWord);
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
      showTurn(userMove);
      if (!readWord(userMove)) {
        stopAtEndOfInput();
      }
      moveCharacter(userMove);
      clearConsole();
    }
  }
}

void showOutcome() {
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
}
