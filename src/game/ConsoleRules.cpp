// The game's console: whether it is read aloud, and clearing it between screens. One read aloud is
// never cleared, so that earlier turns stay to be read back.
#include <cstring>

#include "FrontEnd.h"
#include "Minefield.h"

namespace {

// What the player said of reading the console aloud: the variable ACCESSIBLE, which console
// programs read for a player with a screen reader ("0" no, anything else yes); null when unset
// or empty.
const char* accessibleSaid() {
  const char* value = environmentVariable("ACCESSIBLE");
  return value == nullptr || *value == '\0' ? nullptr : value;
}

}  // namespace

bool readAloudAsked() {
  const char* said = accessibleSaid();
  return said == nullptr ? systemScreenReaderOn() : std::strcmp(said, "0") != 0;
}

bool readAloudOnSystemFlag() { return readAloud && accessibleSaid() == nullptr; }

void clearConsole() {
  if (!readAloud) {
    printText(blankScreen());
  }
}
