// The game's reads and writes: a number and words from standard input, whole lines to standard
// output. A read follows the standard formatted extraction of the classic locale to the byte:
// the same blanks skipped, the same characters taken, the same values and states left behind,
// so the game plays exactly as it would on the standard streams.
#pragma once

#include <string>
#include <string_view>

// ---- Reading standard input -----------------------------------------------------------------
// The reader's buffer: one read of standard input asks the platform for at most this many bytes,
// and holds as many read in and not yet taken.
inline constexpr unsigned inputBufferBytes = 4096;

// Every read first skips blanks (space, tab, newline, vertical tab, form feed, carriage
// return). A read made once the input has failed or ended reads nothing and fails.

// An optional sign and decimal digits, up to the first other character, which stays in the
// input. No digits: 0 and failed (a sign before them is taken all the same). Past the int range:
// the largest or smallest int, and failed. The end of the input before any digit: `number`
// unchanged, failed and ended. True when a number was read.
bool readNumber(int& number);
// The bytes up to the next blank, which stays in the input. The end of the input before any:
// `word` unchanged, failed and ended. True when a word was read.
bool readWord(std::string& word);
bool inputEnded();  // the end of the input was met, or the input could not be read
void clearInput();  // that and any failed read forgotten: the next read asks the input again

// ---- Writing standard output ----------------------------------------------------------------
// Each written at once. Once the output refuses a write, nothing more is written.
void printText(std::string_view text);  // as it stands
void printLine(std::string_view text);  // then a newline
