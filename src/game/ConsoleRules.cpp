// The game's console: whether it is read aloud, and clearing it between screens. One read aloud is
// never cleared, so that earlier turns stay to be read back.
#include "Console.h"
#include "Minefield.h"

namespace {

bool askedToReadAloud() {
  const ReadAloudAsked asked = readAloudAsked();
  return asked == ReadAloudAsked::notSaid ? systemScreenReaderOn() : asked == ReadAloudAsked::yes;
}

}  // namespace

bool consoleReadAloud() {
  static const bool readAloud = askedToReadAloud();
  return readAloud;
}

bool consoleReadAloudOnSystemFlag() {
  return consoleReadAloud() && readAloudAsked() == ReadAloudAsked::notSaid;
}

void clearConsole() {
  if (!consoleReadAloud()) {
    blankScreen();
  }
}
