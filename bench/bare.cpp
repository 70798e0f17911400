// The least any program pays to ask its first question: print the bomb prompt, read one word,
// end. Straight through the front end's read and write (src/frontend/FrontEnd.h), with nothing
// of a library between: the console's start-up floor, and built for the page as the game is, the
// page's bare floor.
#include "FrontEnd.h"

int main() {
  static const char prompt[] = "How many bombs should there be?(10-55)\n";
  if (writeStandardOutput(prompt, sizeof prompt - 1) < 0) {
    return 1;
  }
  char word[64];  // one typed line holds the word
  return readStandardInput(word, sizeof word) < 0 ? 1 : 0;
}
