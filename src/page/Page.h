// The calls from the game's code into the page around it. The page defines each, with what it
// does, in web/page-calls.js, beside the game's reads and writes of its standard streams.
#pragma once

extern "C" {
// Starts the cue in the WAV file at `path`, beside the page, without waiting for it.
void pagePlaysCue(const char* path);
// Says `sentence` at `moment`, counted as SaidAt counts (0 the bomb prompt, 1 a turn, 2 the
// outcome), with what Say again adds after it.
void pageSays(const char* sentence, int moment, const char* saidAgainToo);
}
