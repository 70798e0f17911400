// Saying a sentence in a web page: the page's screen reader hears it from a live region, while
// the screen shows the game's lines as a console would.
#include "Page.h"
#include "Speech.h"

namespace {

// The page's name for each moment.
const char* momentNamed(SaidAt moment) {
  switch (moment) {
    case SaidAt::bombPrompt:
      return "bombPrompt";
    case SaidAt::turn:
      return "turn";
    case SaidAt::outcome:
      break;
  }
  return "outcome";
}

}  // namespace

bool listenerBesideConsole() { return true; }

void saySentence(const std::string& sentence, SaidAt moment, const std::string& saidAgainToo) {
  pageSays(sentence.c_str(), momentNamed(moment), saidAgainToo.c_str());
}
