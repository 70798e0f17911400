// Saying a sentence to a player who listens, beside what the console shows.
#pragma once

#include <string>

// Hands `sentence` to the platform's listener, where it has one beside the console: `urgent`
// for the outcome, said at once over anything still being said; `saidAgainToo` is what Say
// again adds after it ("" for nothing). Returns at once.
void saySentence(const std::string& sentence, bool urgent, const std::string& saidAgainToo);
