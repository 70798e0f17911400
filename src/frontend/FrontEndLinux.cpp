// The Linux front end's clear: the terminal's own clear sequence from terminfo (nothing at all
// when the output is no terminal). Its reads, writes and environment are FrontEndPosix.cpp's, its
// cues CueSdl.cpp's.
#include <curses.h>
#include <dlfcn.h>
#include <term.h>
#include <unistd.h>

#include <string>

#include "FrontEnd.h"
#include "HomeAndErase.h"
#include "LookUp.h"

namespace {

std::string clearSequence;  // filled by the first clear: what blanks this terminal

int appendToClearSequence(int c) {
  clearSequence.push_back(static_cast<char>(c));
  return c;
}

// Terminfo's three calls that find a clear sequence. Only their declarations are taken from its
// header: the library is opened at the first clear of a terminal, so a game whose output is a
// pipe, a file or a console read aloud never loads it.
decltype(&setupterm) setUpTerminal = nullptr;
decltype(&tigetstr) stringCapability = nullptr;
decltype(&tputs) putPadded = nullptr;

bool openTerminfo() {
  void* terminfo = dlopen("libtinfo.so.6", RTLD_NOW | RTLD_LOCAL);
  return terminfo != nullptr && lookUp(terminfo, "setupterm", setUpTerminal) &&
         lookUp(terminfo, "tigetstr", stringCapability) && lookUp(terminfo, "tputs", putPadded);
}

// The terminal's own "clear" from terminfo, with its padding expanded. A terminal terminfo knows
// but that cannot clear (an editor's "dumb" shell buffer) gets nothing: it would show the escape
// bytes as text. Only a terminal terminfo has no entry for gets the home-and-erase sequence every
// ANSI terminal knows. Empty for a pipe or file, so what the game prints there is plain lines,
// and empty where terminfo itself is missing: the game then plays on without clearing.
std::string findClearSequence() {
  if (isatty(STDOUT_FILENO) == 0 || !openTerminfo()) {
    return {};
  }
  int status = 0;
  if (setUpTerminal(nullptr, STDOUT_FILENO, &status) != OK) {
    return std::string(homeAndErase);
  }
  char* capability = stringCapability("clear");
  if (capability != nullptr && capability != reinterpret_cast<char*>(-1)) {
    putPadded(capability, 1, appendToClearSequence);
  }
  return clearSequence;
}

}  // namespace

std::string_view blankScreen() {
  static const std::string sequence = findClearSequence();
  return sequence;
}
