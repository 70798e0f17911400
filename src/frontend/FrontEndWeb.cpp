// The game's front end in a web page: what the player types, the page's screen, the page's
// screen reader beside it, and cues played by the page. Each goes to the page through a call
// declared below and defined, under the same name, in web/front-end-web.js, which hands it to
// the page's own function of that name (on Module, set up by web/main.js).
#include "FrontEnd.h"

extern "C" {
// The next typed line, at most `room` bytes of it, into `into`; the game pauses until one is
// there. How many bytes came: 0 at the end of the input, and at every read after it.
int readTyped(char* into, unsigned room);
// `size` bytes the game wrote, shown on the page's screen.
void showWritten(const char* bytes, unsigned size);
// The page's screen left blank, after what was shown.
void clearScreen();
// The cue in the WAV file at `path`, beside the page, started without waiting for it.
void playCue(const char* path);
// `sentence` said at `moment` ("bombPrompt", "turn" or "outcome"), with what Say again adds.
void say(const char* sentence, const char* moment, const char* saidAgainToo);
}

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

long readStandardInput(char* into, unsigned room) { return readTyped(into, room); }

long writeStandardOutput(const char* bytes, unsigned size) {
  showWritten(bytes, size);
  return static_cast<long>(size);
}

std::string_view blankScreen() {
  clearScreen();
  return {};
}

// A page's player is heard by the page's own screen reader beside the screen: nothing is asked.
const char* environmentVariable(const char* /*name*/) { return nullptr; }

bool systemScreenReaderOn() { return false; }

bool listenerBesideConsole() { return true; }

void saySentence(const std::string& sentence, SaidAt moment, const std::string& saidAgainToo) {
  say(sentence.c_str(), momentNamed(moment), saidAgainToo.c_str());
}

int sndPlaySoundA(const char* path, unsigned /*flags: always a file, never waited for*/) {
  if (path != nullptr) {
    playCue(path);
  }
  return 1;
}
