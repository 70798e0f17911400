// Saying a sentence in a web page: the page's screen reader hears it from a live region, while
// the screen shows the game's lines as a console would.
#include "Page.h"
#include "Speech.h"

bool listenerBesideConsole() { return true; }

void saySentence(const std::string& sentence, SaidAt moment, const std::string& saidAgainToo) {
  pageSays(sentence.c_str(), static_cast<int>(moment), saidAgainToo.c_str());
}
