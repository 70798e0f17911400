// A listener for tests: every sentence handed over is written into the game's own output, in
// order with the lines around it, so a test reads when it was said, how, and what Say again adds.
#include "Speech.h"
#include "Streams.h"

bool listenerBesideConsole() { return true; }

void saySentence(const std::string& sentence, SaidAt moment, const std::string& saidAgainToo) {
  const char* how = moment == SaidAt::outcome      ? "[said urgently: "
                    : moment == SaidAt::bombPrompt ? "[said at the prompt: "
                                                   : "[said: ";
  std::string line = how + sentence;
  if (!saidAgainToo.empty()) {
    line += " | again: " + saidAgainToo;
  }
  printLine(line + "]");
}
