// Saying a sentence to a player who listens, beside what the console shows.
#pragma once

#include <string>

// True where the platform has a listener beside the console (a web page's screen reader): only
// there are sentences handed over, so a console pays nothing for words nobody hears.
bool listenerBesideConsole();

// Hands `sentence` to the platform's listener, where it has one beside the console: `urgent`
// for the outcome, said at once over anything still being said; `saidAgainToo` is what Say
// again adds after it ("" for nothing). Returns at once.
void saySentence(const std::string& sentence, bool urgent, const std::string& saidAgainToo);
