// The console: blanking it between screens, and whether a screen reader reads it. Windows asks
// its command interpreter to clear; elsewhere the terminal's own clear sequence is written, and
// nothing at all when the output is no terminal.
#include "Console.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(_WIN32)
#include <windows.h>
#endif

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

// The system's own word that a screen reader runs: only Windows keeps one for every program.
bool systemScreenReaderOn() {
#if defined(_WIN32)
  BOOL on = FALSE;
  return SystemParametersInfoA(SPI_GETSCREENREADER, 0, &on, 0) != 0 && on != FALSE;
#else
  return false;
#endif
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

// Home and erase: what every ANSI terminal, xterm among them, clears the screen with.
[[maybe_unused]] constexpr std::string_view homeAndErase = "\x1b[H\x1b[2J";

#if defined(_WIN32)

namespace {

void blankScreen() {
  std::system("cls");  // a failed clear leaves the old screen; the game goes on all the same
}

}  // namespace

#elif defined(__EMSCRIPTEN__)

#include <iostream>

namespace {

// In a web page the page draws the screen itself and starts it afresh at home-and-erase, as
// any terminal would.
void blankScreen() { std::cout << homeAndErase << std::flush; }

}  // namespace

#else

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace {

std::string clearSequence;  // filled by the first clear: what blanks this terminal

int appendToClearSequence(int c) {
  clearSequence.push_back(static_cast<char>(c));
  return c;
}

// The terminal's own "clear" from terminfo, with its padding expanded. A terminal terminfo knows
// but that cannot clear (an editor's "dumb" shell buffer) gets nothing: it would show the escape
// bytes as text. Only a terminal terminfo has no entry for gets the home-and-erase sequence every
// ANSI terminal knows. Empty for a pipe or file, so what the game prints there is plain lines.
std::string findClearSequence() {
  if (isatty(STDOUT_FILENO) == 0) {
    return {};
  }
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    return std::string(homeAndErase);
  }
  char* capability = tigetstr("clear");
  if (capability != nullptr && capability != reinterpret_cast<char*>(-1)) {
    tputs(capability, 1, appendToClearSequence);
  }
  return clearSequence;
}

void blankScreen() {
  static const std::string sequence = findClearSequence();
  if (!sequence.empty()) {
    std::cout << sequence << std::flush;
  }
}

}  // namespace

#endif

void clearConsole() {
  if (!consoleReadAloud()) {  // earlier turns stay for a screen reader to read back
    blankScreen();
  }
}
