// The calls from the game's code into the page around it. The page defines each, with what it
// does, in web/page-calls.js, beside the game's reads and writes of its standard streams.
#pragma once

extern "C" {
void pagePlaysCue(const char* path);
void pageSays(const char* sentence, int urgent, const char* saidAgainToo);
}
