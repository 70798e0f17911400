// Saying a sentence to a player who listens, beside what the console shows.
#pragma once

#include <string>

// True where the platform has a listener beside the console (a web page's screen reader): only
// there are sentences handed over, so a console pays nothing for words nobody hears.
bool listenerBesideConsole();

// When a sentence is said: at the bomb prompt, at a turn, or at the outcome, which is said at
// once over anything still being said.
enum class SaidAt { bombPrompt, turn, outcome };

// Hands `sentence` to the platform's listener, where it has one beside the console;
// `saidAgainToo` is what Say again adds after it ("" for nothing). Returns at once.
void saySentence(const std::string& sentence, SaidAt moment, const std::string& saidAgainToo);
