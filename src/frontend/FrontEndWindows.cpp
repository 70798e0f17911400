// The game's front end on Windows: the C runtime's _read and _write of standard input and output,
// in text mode as Windows starts every program (a line written ends in CR LF on the console and
// in a pipe, CR LF typed reads as LF, and Ctrl+Z ends the input); the command interpreter clears
// the console; the system's screen reader flag, kept by the user interface library. A console's
// screen reader reads what is printed: no sentence is handed elsewhere. The cues are Windows
// Multimedia's own sndPlaySoundA, linked from winmm.
#include <io.h>
#include <windows.h>

#include <cstdlib>

#include "FrontEnd.h"

long readStandardInput(char* into, unsigned room) { return _read(0, into, room); }

long writeStandardOutput(const char* bytes, unsigned size) { return _write(1, bytes, size); }

std::string_view blankScreen() {
  std::system("cls");  // a failed clear leaves the old screen; the game goes on all the same
  return {};
}

const char* environmentVariable(const char* name) { return std::getenv(name); }

bool systemScreenReaderOn() {
  BOOL on = FALSE;
  return SystemParametersInfoA(SPI_GETSCREENREADER, 0, &on, 0) != 0 && on != FALSE;
}

bool listenerBesideConsole() { return false; }

void saySentence(const std::string& /*sentence*/, SaidAt /*moment*/,
                 const std::string& /*saidAgainToo*/) {}
