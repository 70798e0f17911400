// The console's platform side: what the game's console rules ask of the screen underneath.
// Each platform answers in a file of its own: Windows' command interpreter and screen reader
// flag, a terminal's clear sequence from terminfo, a web page's screen.
#pragma once

// What the player said of reading the console aloud, where the platform lets them say it: the
// variable ACCESSIBLE, which console programs read for a player with a screen reader, on Linux
// and Windows ("0" no, anything else yes); a web page says nothing.
enum class ReadAloudAsked { no, yes, notSaid };
ReadAloudAsked readAloudAsked();

// True when the system itself says a screen reader runs: only Windows keeps such a word for
// every program; elsewhere always false.
bool systemScreenReaderOn();

// Leaves the screen blank for the next one. A failure to clear changes nothing in the game.
void blankScreen();
