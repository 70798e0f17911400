// sndPlaySoundA in a web page: the page fetches the named file beside itself, decodes it once
// and plays it through Web Audio. The call only hands the path over and returns at once.
#include "Page.h"
#include "Sound.h"

int sndPlaySoundA(const char* path, unsigned /*flags: always a file, never waited for*/) {
  if (path != nullptr) {
    pagePlaysCue(path);
  }
  return 1;
}
