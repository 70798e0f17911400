// The game's reads and writes, by the rules of the standard formatted extraction in the classic
// locale, over the bytes the platform's front end hands over.
#include "Streams.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#include "FrontEnd.h"

namespace {

// ---- Standard input: what the reads keep between calls ----------------------------------------
char inputBytes[inputBufferBytes];  // bytes read in, taken from inputStart up to inputEnd
unsigned inputStart = 0;            // the next byte to take
unsigned inputEnd = 0;              // one past the last byte read in
bool readFailed = false;            // a read found nothing it could take
bool endMet = false;                // the end of the input was met
bool inputUnreadable =
    false;  // the input could not be read: counts as its end, and the read failed

// ---- Standard output --------------------------------------------------------------------------
bool outputRefused = false;  // a write failed: the output takes no more

constexpr int endOfInput = -1;  // what peeking finds once the input has ended

// The six blanks of the classic locale: tab, newline, vertical tab, form feed, carriage return
// and space. Every other byte, NUL and those past ASCII among them, belongs to a word.
bool isBlank(int byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

// One read of standard input; a signal that cut the wait short is no answer.
long readSome() {
  for (;;) {
    const long got = readStandardInput(inputBytes, sizeof inputBytes);
    if (got >= 0 || errno != EINTR) {
      return got;
    }
  }
}

// All of `size` bytes written, or false once the output refuses them: what is left is dropped,
// never retried.
bool writeAll(const char* bytes, std::size_t size) {
  while (size > 0) {
    const unsigned part = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
    const long written = writeStandardOutput(bytes, part);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The next byte, not taken; endOfInput, and ended, once the input has no more.
int peekByte() {
  if (inputStart == inputEnd) {
    const long got = readSome();
    if (got <= 0) {
      endMet = true;
      inputUnreadable = got < 0;
      return endOfInput;
    }
    inputStart = 0;
    inputEnd = static_cast<unsigned>(got);
  }
  return static_cast<unsigned char>(inputBytes[inputStart]);
}

void takeByte() { ++inputStart; }

// What every read does first: nothing once the input has failed or ended (a terminal's input
// may go on after its end, but is asked again only once the states are cleared); otherwise the
// blanks skipped. False, and failed, when no byte but blanks is left.
bool readyToRead() {
  if (readFailed || endMet) {
    readFailed = true;
    return false;
  }
  int byte = peekByte();
  while (byte != endOfInput && isBlank(byte)) {
    takeByte();
    byte = peekByte();
  }
  if (byte == endOfInput) {
    readFailed = true;
    return false;
  }
  return true;
}

}  // namespace

bool readNumber(int& number) {
  if (!readyToRead()) {
    return false;
  }
  int byte = peekByte();
  const bool negative = byte == '-';
  if (byte == '-' || byte == '+') {
    takeByte();
    byte = peekByte();
  }
  // The magnitude up to one past the largest int of the sign; every further digit is still
  // taken, but the number is already out of range.
  const std::uint32_t largest = negative ? std::uint32_t{INT_MAX} + 1 : INT_MAX;
  std::uint32_t magnitude = 0;
  bool anyDigit = false;
  bool outOfRange = false;
  while (byte >= '0' && byte <= '9') {
    anyDigit = true;
    const std::uint64_t next = std::uint64_t{magnitude} * 10 + static_cast<unsigned>(byte - '0');
    if (next > largest) {
      outOfRange = true;
    } else {
      magnitude = static_cast<std::uint32_t>(next);
    }
    takeByte();
    byte = peekByte();
  }
  if (inputUnreadable) {  // cut off by an input that cannot be read: no number at all
    readFailed = true;
    return false;
  }
  if (!anyDigit || outOfRange) {
    number = !anyDigit ? 0 : negative ? INT_MIN : INT_MAX;
    readFailed = true;
    return false;
  }
  number = negative ? static_cast<int>(-std::int64_t{magnitude}) : static_cast<int>(magnitude);
  return true;
}

bool readWord(std::string& word) {
  if (!readyToRead()) {
    return false;
  }
  word.clear();
  for (int byte = peekByte(); byte != endOfInput && !isBlank(byte); byte = peekByte()) {
    word.push_back(static_cast<char>(byte));
    takeByte();
  }
  if (inputUnreadable) {
    readFailed = true;
    return false;
  }
  return true;
}

bool inputEnded() { return endMet; }

void clearInput() {
  readFailed = false;
  endMet = false;
  inputUnreadable = false;
}

void printText(std::string_view text) {
  if (!outputRefused && !writeAll(text.data(), text.size())) {
    outputRefused = true;
  }
}

void printLine(std::string_view text) {
  static std::string line;  // kept from line to line: no allocation once it is long enough
  line.assign(text);
  line.push_back('\n');
  printText(line);
}
