// Every call from the game's code into the page around it. The page defines each, with what it
// does, in web/game-imports.js.
#pragma once

extern "C" {
// Reads at most `room` bytes of what the player typed into `into`: the game is paused until a
// typed line is there for it. How many bytes came; 0 at the end of the input, and at every read
// after it.
int pageReadsTyped(char* into, unsigned room);
// Shows `size` bytes of the game's standard output on the page's screen, at once.
void pageShowsWritten(const char* bytes, unsigned size);
// Starts the cue in the WAV file at `path`, beside the page, without waiting for it.
void pagePlaysCue(const char* path);
// Says `sentence` at `moment`, "bombPrompt", "turn" or "outcome", with what Say again adds
// after it.
void pageSays(const char* sentence, const char* moment, const char* saidAgainToo);
}
