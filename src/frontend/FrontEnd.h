// Everything the game asks of the platform it runs on. Each platform answers in a file of its own,
// chosen by CMake: FrontEndLinux.cpp (its reads and writes in FrontEndPosix.cpp, its cues in
// CueSdl.cpp; the static Linux game's clear in ClearAnsi.cpp, its cues in CueAplay.cpp),
// FrontEndWindows.cpp and FrontEndWeb.cpp beside this header; the unit tests plug in a recording
// front end of their own (tests/support/FrontEndRecorder.cpp). A front end calls nothing of the
// game: whatever it asks to have written, the game writes.
#pragma once

#include <string>
#include <string_view>

// ---- Standard input and output ----------------------------------------------------------------
// One call each, as the platform answers it: the game's reads and writes (Streams.cpp) retry
// what a signal cut short and write what is left.

// Reads at most `room` bytes of standard input into `into`, waiting for at least one: how many
// came, 0 at the end of the input (a terminal's may go on after it), less than 0 when the input
// cannot be read, errno saying why.
long readStandardInput(char* into, unsigned room);

// Writes at most `size` bytes to standard output: how many went, less than 0 when none could,
// errno saying why.
long writeStandardOutput(const char* bytes, unsigned size);

// ---- The screen -------------------------------------------------------------------------------
// Leaves the screen blank for the next one, after everything written so far: either at once, or
// by the bytes it returns (a terminal's clear sequence), which the game writes to standard output
// with the rest of its lines; empty where nothing is left to write. A failure to clear changes
// nothing in the game.
std::string_view blankScreen();

// ---- Reading the console aloud ----------------------------------------------------------------
// The value of the environment variable `name`; null where it is unset, or the platform keeps
// no such variables (a web page).
const char* environmentVariable(const char* name);

// True when the system itself says a screen reader runs: only Windows keeps such a word for
// every program; elsewhere always false.
bool systemScreenReaderOn();

// ---- A listener beside the console ------------------------------------------------------------
// True where the platform has a listener beside the console (a web page's screen reader): only
// there are sentences handed over, so a console pays nothing for words nobody hears.
bool listenerBesideConsole();

// When a sentence is said: at the bomb prompt, at a turn, or at the outcome, which is said at
// once over anything still being said.
enum class SaidAt { bombPrompt, turn, outcome };

// Hands `sentence` to the platform's listener, where it has one beside the console;
// `saidAgainToo` is what Say again adds after it ("" for nothing). Returns at once.
void saySentence(const std::string& sentence, SaidAt moment, const std::string& saidAgainToo);

// ---- Sound cues -------------------------------------------------------------------------------
// Windows Multimedia's sndPlaySoundA, called by its own name and flags: Windows' winmm on
// Windows (64-bit, where its calling convention is the only one), the game's own elsewhere. It
// starts the named WAV file playing and returns at once; a file that cannot be played stays
// silent.
inline constexpr unsigned SND_ASYNC = 0x0001;      // return while the sound plays
inline constexpr unsigned SND_FILENAME = 0x20000;  // the first argument names a file
extern "C" int sndPlaySoundA(const char* path, unsigned flags);
