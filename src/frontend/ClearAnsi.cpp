// The clear of the Linux game that carries no terminfo (the static 32-bit ARM one): home and
// erase, which every terminal a Raspberry Pi is played on knows, the Linux console and a
// terminal over SSH among them. Nothing for a pipe or a file, so what the game prints there is
// plain lines, and nothing for a terminal that says it cannot clear (TERM=dumb, an editor's shell
// buffer), which would show the escape bytes as text.
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "FrontEnd.h"
#include "HomeAndErase.h"

namespace {

std::string_view findClearSequence() {
  const char* terminal = std::getenv("TERM");
  if (isatty(STDOUT_FILENO) == 0 || (terminal != nullptr && std::string_view(terminal) == "dumb")) {
    return {};
  }
  return homeAndErase;
}

}  // namespace

std::string_view blankScreen() {
  static const std::string_view sequence = findClearSequence();
  return sequence;
}
