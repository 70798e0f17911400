// Saying a sentence in a console: a screen reader there reads what the game prints (the turns in
// words, when the console is read aloud), so nothing more is handed over.
#include "Speech.h"

bool listenerBesideConsole() { return false; }

void saySentence(const std::string& /*sentence*/, SaidAt /*moment*/,
                 const std::string& /*saidAgainToo*/) {}
