// The game's reads proven against the standard library's formatted extraction, through the front
// end alone: the same input, handed over the same bytes a read, must leave the same values, the
// same failed and ended states, ask the input for no byte sooner, and leave the same words for
// every read after, after every read and every clearing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <random>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "FreshGame.h"
#include "Streams.h"

namespace {

// The reference's input: the same parts, the same bytes a read. A part's end reads as the end
// of the input until the stream is cleared (a stream asks again only then), and an unreadable
// input throws, as a failed read of a file does, which the stream turns into its bad state.
class PartsBuffer : public std::streambuf {
 public:
  PartsBuffer(std::vector<std::string> parts, std::size_t perRead, bool unreadable)
      : parts_(std::move(parts)), perRead_(perRead), unreadable_(unreadable) {}

  void cleared() {
    if (atEnd_ && part_ + 1 < parts_.size()) {
      ++part_;
      at_ = 0;
    }
    atEnd_ = false;
  }
  // The parts whose end has been read.
  std::size_t partsEnded() const { return lastEnded_ ? parts_.size() : part_ + (atEnd_ ? 1 : 0); }
  // What the stream has not yet asked its input for: the rest of the part (the next part whole
  // once a part's end was read).
  std::string notFetched() const {
    if (lastEnded_) {
      return "";
    }
    if (atEnd_) {
      return parts_[part_ + 1];
    }
    return parts_[part_].substr(at_);
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    const std::string& part = parts_[part_];
    if (at_ < part.size()) {
      std::size_t count = part.size() - at_;
      if (perRead_ > 0 && perRead_ < count) {
        count = perRead_;
      }
      hand_.assign(part, at_, count);
      at_ += count;
      setg(hand_.data(), hand_.data(), hand_.data() + count);
      return traits_type::to_int_type(*gptr());
    }
    atEnd_ = true;
    lastEnded_ = part_ + 1 == parts_.size();
    if (unreadable_ && part_ + 1 == parts_.size()) {
      throw std::runtime_error("the input cannot be read");
    }
    return traits_type::eof();
  }

 private:
  std::vector<std::string> parts_;
  std::size_t perRead_;
  bool unreadable_;
  std::size_t part_ = 0;
  std::size_t at_ = 0;
  bool atEnd_ = false;
  bool lastEnded_ = false;
  std::string hand_;  // the bytes of the last read
};

enum class Step { number, word, clear };

struct Case {
  std::vector<std::string> parts;  // each part's end reads as the end of the input once
  std::size_t perRead;             // bytes a read; 0 for all there are
  bool unreadable;                 // after the last part the input cannot be read
  std::vector<Step> steps;
};

std::string shown(const Case& c) {
  std::string text = "bytes a read " + std::to_string(c.perRead) +
                     (c.unreadable ? ", unreadable after" : "") + ", parts:";
  for (const std::string& part : c.parts) {
    text += " \"";
    for (char ch : part) {
      const auto byte = static_cast<unsigned char>(ch);
      if (byte >= 0x20 && byte < 0x7F && ch != '\\') {
        text += ch;
      } else {
        constexpr char hex[] = "0123456789abcdef";
        text += std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
      }
    }
    text += "\"";
  }
  text += ", steps:";
  for (Step step : c.steps) {
    text += step == Step::number ? " number" : step == Step::word ? " word" : " clear";
  }
  return text;
}

// What the typed input has not yet handed over to the game.
std::string notHandedOver() {
  return typedPart < typedParts.size() ? typedParts[typedPart].substr(typedAt) : "";
}

// What each has left, as every read from here finds it: a word read as the states stand (none
// once a read has failed), then word after word, the states cleared after each failed read, to
// the end of the last part.
void expectTheSameLeft(const Case& c, std::istream& reference, PartsBuffer& buffer) {
  std::size_t mostReads = c.parts.size() + 2;
  for (const std::string& part : c.parts) {
    mostReads += part.size();
  }
  for (std::size_t reads = 0;; ++reads) {
    SCOPED_TRACE("left, read " + std::to_string(reads + 1));
    ASSERT_LT(reads, mostReads) << "the input never ends";
    std::string left = "before";
    std::string referenceLeft = left;
    const bool read = readWord(left);
    const bool referenceRead = static_cast<bool>(reference >> referenceLeft);
    ASSERT_EQ(read, referenceRead);
    ASSERT_EQ(left, referenceLeft);
    ASSERT_EQ(inputEnded(), reference.eof() || reference.bad());
    ASSERT_EQ(typedPart, buffer.partsEnded());
    if (!read) {
      if (typedPart == typedParts.size()) {
        return;
      }
      clearInput();
      reference.clear();
      buffer.cleared();
    }
  }
}

// Plays the first `played` steps on the game's reads and on a std::istream over the same input,
// comparing after each step, then compares what each has left.
void expectSameAfterSteps(const Case& c, std::size_t played) {
  SCOPED_TRACE(shown(c) + ", " + std::to_string(played) + " played");
  resetFrontEndAndReads();
  typeParts(c.parts, c.perRead, c.unreadable);
  PartsBuffer buffer(c.parts, c.perRead, c.unreadable);
  std::istream reference(&buffer);

  int number = 4242;  // a failed read may leave a variable as it was: both start alike
  int referenceNumber = number;
  std::string word = "before";
  std::string referenceWord = word;
  for (std::size_t i = 0; i < played; ++i) {
    SCOPED_TRACE("after step " + std::to_string(i + 1));
    bool read = true;
    bool referenceRead = true;
    switch (c.steps[i]) {
      case Step::number:
        read = readNumber(number);
        referenceRead = static_cast<bool>(reference >> referenceNumber);
        break;
      case Step::word:
        read = readWord(word);
        referenceRead = static_cast<bool>(reference >> referenceWord);
        break;
      case Step::clear:
        clearInput();
        reference.clear();
        buffer.cleared();
        break;
    }
    ASSERT_EQ(read, referenceRead);
    ASSERT_EQ(number, referenceNumber);
    ASSERT_EQ(word, referenceWord);
    ASSERT_EQ(inputEnded(), reference.eof() || reference.bad());
    ASSERT_EQ(typedPart, buffer.partsEnded());
    // The game asks for no byte before the stream does; handed the same few bytes a read, it
    // asks for each when the stream does (the stream takes a whole part at once otherwise).
    const std::string notFetched = buffer.notFetched();
    const std::string notHanded = notHandedOver();
    if (c.perRead > 0) {
      ASSERT_EQ(notHanded, notFetched);
    }
    ASSERT_TRUE(
        notHanded.size() >= notFetched.size() &&
        notHanded.compare(notHanded.size() - notFetched.size(), notFetched.size(), notFetched) == 0)
        << "asked for bytes the stream has not yet asked for";
  }
  // A failed state shows in the first read of what is left, which then reads nothing.
  expectTheSameLeft(c, reference, buffer);
}

// The same after every number of the steps played: what is left is compared after each.
void expectSameAsTheStandardExtraction(const Case& c) {
  for (std::size_t played = 0; played <= c.steps.size(); ++played) {
    expectSameAfterSteps(c, played);
    if (::testing::Test::HasFatalFailure()) {
      return;
    }
  }
}

// ---- Chosen inputs: each rule of the extraction, whole and a byte a read ---------------------

struct ChosenCase {
  const char* name;
  std::vector<std::string> parts;
  std::vector<Step> steps;
};

void PrintTo(const ChosenCase& c, std::ostream* out) { *out << c.name; }

class ChosenInput : public ::testing::TestWithParam<ChosenCase> {};

TEST_P(ChosenInput, LeavesWhatTheStandardExtractionLeaves) {
  const ChosenCase& c = GetParam();
  for (const std::size_t perRead : {0, 1, 2}) {
    for (const bool unreadable : {false, true}) {
      expectSameAsTheStandardExtraction({c.parts, perRead, unreadable, c.steps});
    }
  }
}

using S = Step;
const ChosenCase chosenCases[] = {
    {"EveryBlankSkipped", {" \t\n\v\f\r12 \t\n\v\f\rw"}, {S::number, S::word, S::word}},
    {"SignAloneTaken", {"- w"}, {S::number, S::clear, S::word}},
    {"SignBeforeAWord", {"+d"}, {S::number, S::clear, S::word}},
    {"TwoSigns", {"+-5"}, {S::number, S::clear, S::number}},
    {"DigitsThenWord", {"12abc"}, {S::number, S::word}},
    {"LargestInt", {"2147483647 -2147483648"}, {S::number, S::number}},
    {"OnePastTheInts", {"2147483648 -2147483649"}, {S::number, S::clear, S::number}},
    {"PastSixtyFourBits", {"-123456789012345678901234567890x"}, {S::number, S::clear, S::word}},
    {"LeadingZeros", {"0000000000000000000000000042"}, {S::number, S::word}},
    {"EndAfterDigits", {"12"}, {S::number, S::word, S::clear, S::word}},
    {"EndAfterSign", {"-"}, {S::number, S::clear, S::word}},
    {"EndWhileSkippingBlanks", {" \n "}, {S::number, S::clear, S::word}},
    {"EndInsideAWord", {"wa", "sd"}, {S::word, S::word, S::clear, S::word}},
    {"InputGoesOnAfterItsEnd", {"5", " d", "w"}, {S::number, S::clear, S::word, S::word}},
    {"NulDelAndHighBytesInWords", {std::string("\0a\x7f \xff\xc3\xa9", 7)}, {S::word, S::word}},
    {"CrLfLineEnds", {"20\r\nd\r\n"}, {S::number, S::word, S::word}},
    {"NoReadOnceFailed", {"x 5"}, {S::number, S::number, S::word}},
    {"NothingAtAll", {""}, {S::word, S::number, S::clear, S::number}},
};

INSTANTIATE_TEST_SUITE_P(Extraction, ChosenInput, ::testing::ValuesIn(chosenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Random inputs -----------------------------------------------------------------------------

// Inputs made of what trips a reader up: signs, digits (runs past 64 bits too), every blank,
// CR LF, NUL, DEL, bytes past ASCII, move letters, split into parts whose ends read as the end of
// the input, read by random steps.
Case randomCase(std::mt19937& random) {
  const auto below = [&random](unsigned n) {
    return static_cast<unsigned>(std::uniform_int_distribution<unsigned>(0, n - 1)(random));
  };
  const auto digits = [&](unsigned count) {
    std::string run;
    for (unsigned i = 0; i < count; ++i) {
      run.push_back(static_cast<char>('0' + below(10)));
    }
    return run;
  };
  const char* const blanks[] = {" ", "\t", "\n", "\v", "\f", "\r", "\r\n", "  "};
  const char* const words[] = {"w", "A", "s", "D", "wasd", "x", "é"};

  Case c;
  c.parts.resize(1 + below(3));
  for (std::string& part : c.parts) {
    for (unsigned pieces = below(10); pieces > 0; --pieces) {
      switch (below(9)) {
        case 0:
          part += below(2) == 0 ? '-' : '+';
          break;
        case 1:
          part += digits(1 + below(4));
          break;
        case 2:
          part += digits(9 + below(3));
          break;  // about the int range
        case 3:
          part += digits(19 + below(30));
          break;  // past 64 bits
        case 4:
          part += blanks[below(8)];
          break;
        case 5:
          part += words[below(7)];
          break;
        case 6:
          part += std::string(1, '\0');
          break;
        case 7:
          part += static_cast<char>(below(2) == 0 ? 0x7F : 0x80 + below(128));
          break;
        default:
          part += static_cast<char>(below(256));
          break;
      }
    }
  }
  const std::size_t perRead[] = {0, 1, 2, 3, 7};
  c.perRead = perRead[below(5)];
  c.unreadable = below(8) == 0;
  for (unsigned steps = 1 + below(8); steps > 0; --steps) {
    const unsigned pick = below(5);
    c.steps.push_back(pick < 2 ? Step::number : pick < 4 ? Step::word : Step::clear);
  }
  return c;
}

TEST(RandomInput, LeavesWhatTheStandardExtractionLeaves) {
  std::mt19937 random(20261217);  // fixed, so that a failure comes back run after run
  for (int i = 0; i < 20000; ++i) {
    expectSameAsTheStandardExtraction(randomCase(random));
    if (::testing::Test::HasFatalFailure()) {
      return;
    }
  }
}

// ---- Inputs of many reads: a number or a word across every edge of the reader's buffer ------

// Two and a half buffers' worth of numbers and words, handed over as much as each read has room
// for, after `shift` blanks: over the shifts, each byte offset of the input falls inside a number
// in one input and inside a word in another, wherever the reader's buffer ends.
TEST(LongInput, ReadAcrossTheReadersBufferLeavesWhatTheStandardExtractionLeaves) {
  const std::string piece = "+12345 wasd -0042 ";
  std::string input;
  while (input.size() < inputBufferBytes * 5 / 2) {
    input += piece;
  }
  Case c;
  c.perRead = 0;
  c.unreadable = false;
  for (std::size_t i = 0; i < input.size() / piece.size() * 3; ++i) {
    c.steps.push_back(i % 3 == 1 ? Step::word : Step::number);
  }
  for (std::size_t shift = 0; shift < piece.size(); ++shift) {
    c.parts = {std::string(shift, ' ') + input};
    expectSameAfterSteps(c, c.steps.size());
    if (::testing::Test::HasFatalFailure()) {
      return;
    }
  }
}

// ---- Writing -----------------------------------------------------------------------------------

class Printing : public ::testing::Test {
 protected:
  void SetUp() override { resetFrontEndAndReads(); }
};

TEST_F(Printing, WritesEachLineWithItsNewlineInOneWrite) {
  printLine("Bombs around:3");
  printText("\x1b[H\x1b[2J");
  printLine("");

  EXPECT_EQ(printed, "Bombs around:3\n\x1b[H\x1b[2J\n");
  EXPECT_EQ(writeCalls, 3u);
}

// A pipe that takes a few bytes at a time, and a signal arriving while the game waits to read
// or write: every byte arrives, in order, and nothing is read as the end of the input.
TEST_F(Printing, FinishesWritesTakenInPartsAndCutShortBySignals) {
  bytesPerWrite = 3;
  interruptions = 2;
  printLine("Make a move");
  typeParts({"w"});
  interruptions = 1;
  std::string word;

  EXPECT_EQ(printed, "Make a move\n");
  EXPECT_TRUE(readWord(word));
  EXPECT_EQ(word, "w");
}

// A full disk, or on Windows a pipe whose reader has gone: the write is refused, and the game
// goes on, asking nothing more of the output. (On Linux a pipe whose reader has gone ends the
// game by SIGPIPE before the write returns, as it ends every filter there.)
// The refusal holds for the rest of the process: in a process of its own, which tells what was
// written and how many writes were asked for.
TEST_F(Printing, WritesNothingMoreOnceTheOutputRefused) {
  EXPECT_EXIT(
      {
        writesBeforeRefusal = 1;
        printLine("first");
        printLine("refused");
        printLine("never asked");
        printText("never asked");
        std::fprintf(stderr, "written: [%s], writes asked for: %zu", printed.c_str(), writeCalls);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^written: \\[first\n\\], writes asked for: 2$");
}

}  // namespace
