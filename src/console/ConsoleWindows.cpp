// The console on Windows: the command interpreter clears it, and the system's screen reader
// flag, kept by the user interface library, says whether it is read aloud.
#include <windows.h>

#include <cstdlib>

#include "Console.h"

bool systemScreenReaderOn() {
  BOOL on = FALSE;
  return SystemParametersInfoA(SPI_GETSCREENREADER, 0, &on, 0) != 0 && on != FALSE;
}

void blankScreen() {
  std::system("cls");  // a failed clear leaves the old screen; the game goes on all the same
}
