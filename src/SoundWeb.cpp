// sndPlaySoundA in a web page: the page fetches the named file beside itself, decodes it once
// and plays it through Web Audio. The call only hands the path over and returns at once.
#include <emscripten.h>

#include "Sound.h"

// clang-format off
EM_JS(void, startCueInPage, (const char* path), {
  Module.playCue(UTF8ToString(path));
});
// clang-format on

int sndPlaySoundA(const char* path, unsigned /*flags: always a file, never waited for*/) {
  if (path != nullptr) {
    startCueInPage(path);
  }
  return 1;
}
