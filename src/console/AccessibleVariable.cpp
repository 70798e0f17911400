// What a player said of reading the console aloud, on Linux and Windows: ACCESSIBLE, the
// variable console programs read for a player with a screen reader.
#include <cstdlib>
#include <cstring>

#include "Console.h"

ReadAloudAsked readAloudAsked() {
  const char* value = std::getenv("ACCESSIBLE");
  if (value == nullptr || *value == '\0') {
    return ReadAloudAsked::notSaid;
  }
  return std::strcmp(value, "0") == 0 ? ReadAloudAsked::no : ReadAloudAsked::yes;
}
