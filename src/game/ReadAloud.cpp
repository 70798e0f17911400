// Whether the console is read aloud, and clearing it between screens: a console read aloud is
// never cleared, so that earlier turns stay to be read back.
#include <cstdlib>
#include <cstring>

#include "Console.h"
#include "Minefield.h"

namespace {

enum class Asked { no, yes, notSaid };

// ACCESSIBLE, the variable console programs read for a player with a screen reader.
Asked accessibleVariable() {
  const char* value = std::getenv("ACCESSIBLE");
  if (value == nullptr || *value == '\0') {
    return Asked::notSaid;
  }
  return std::strcmp(value, "0") == 0 ? Asked::no : Asked::yes;
}

bool askedToReadAloud() {
  const Asked asked = accessibleVariable();
  return asked == Asked::notSaid ? systemScreenReaderOn() : asked == Asked::yes;
}

}  // namespace

bool consoleReadAloud() {
  static const bool readAloud = askedToReadAloud();
  return readAloud;
}

bool consoleReadAloudOnSystemFlag() {
  return consoleReadAloud() && accessibleVariable() == Asked::notSaid;
}

void clearConsole() {
  if (!consoleReadAloud()) {
    blankScreen();
  }
}
