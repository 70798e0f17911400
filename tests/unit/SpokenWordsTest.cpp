#include <algorithm>
#include <string>
#include <utility>

#include "FreshGame.h"

namespace {

enum class Moment { bombPrompt, turn, outcome };

struct HeardCase {
  const char* name;
  Moment moment;
  int column, row;          // where the player stands
  int saidColumn, saidRow;  // where the turn before was said; -1 before the first turn
  std::string word;         // the word read on the turn before; at the end, how the game ended
  int around;               // bombs around the player
  std::string said;         // the sentence
  std::string again;        // what Say again adds to it
};

// What the game says at the case's moment, and what Say again adds.
std::pair<std::string, std::string> saidAt(const HeardCase& c) {
  switch (c.moment) {
    case Moment::bombPrompt:
      return {bombPromptSaid(), ""};
    case Moment::outcome:
      return {outcomeSaid(c.word == "died"), ""};
    case Moment::turn:
      break;
  }
  return {turnSaid(c.word), openMovesSaid()};
}

class Heard : public FreshGame, public ::testing::WithParamInterface<HeardCase> {};

TEST_P(Heard, EverySentenceSaysTheCountNearTheStartAndOnlyWhyAWordMovedNothing) {
  const HeardCase& c = GetParam();
  uX2 = c.column;
  uY2 = c.row;
  saidX = c.saidColumn;
  saidY = c.saidRow;
  bRound = c.around;

  const auto [said, again] = saidAt(c);

  EXPECT_EQ(said, c.said);
  EXPECT_EQ(again, c.again);
  if (c.moment == Moment::turn) {
    // Heard within the first 20 characters (a UTF-8 character is one, however many bytes).
    const std::string before = said.substr(0, said.find(" bomb"));
    EXPECT_LE(
        std::count_if(before.begin(), before.end(), [](char b) { return (b & 0xC0) != 0x80; }), 20);
  }
}

const std::string fromMiddle = "Open: W forward, A left, S backward, D right.";

const HeardCase heardCases[] = {
    {"BombPrompt", Moment::bombPrompt, 0, 0, -1, -1, "", 0,
     "How many bombs should there be? From 10 to 55; type a number, then Enter.", ""},
    {"FirstTurnNamesTheGoals", Moment::turn, 0, 0, -1, -1, "", 1,
     "1 bomb around, row 1, column 1. Goals: column 15, rows 8 to 10.",
     "Open: S backward, D right."},
    {"FirstTurnAfterAWordBehindTheNumber", Moment::turn, 0, 0, -1, -1, "q", 0,
     "0 bombs around, row 1, column 1. Goals: column 15, rows 8 to 10.",
     "Open: S backward, D right."},
    // Moves, and the moves open from every corner and edge.
    {"Stepped", Moment::turn, 5, 2, 4, 2, "d", 2, "2 bombs around, row 3, column 6.", fromMiddle},
    {"SteppedUpperCase", Moment::turn, 4, 3, 4, 2, "S", 0, "0 bombs around, row 4, column 5.",
     fromMiddle},
    {"TopRightCorner", Moment::turn, 14, 0, 13, 0, "d", 1, "1 bomb around, row 1, column 15.",
     "Open: A left, S backward."},
    {"BottomLeftCorner", Moment::turn, 0, 9, 0, 8, "s", 3, "3 bombs around, row 10, column 1.",
     "Open: W forward, D right."},
    {"BottomRightCornerBesideTheGoal", Moment::turn, 14, 9, 13, 9, "d", 0,
     "0 bombs around, row 10, column 15.", "Open: W forward, A left."},
    {"TopEdge", Moment::turn, 7, 0, 8, 0, "a", 0, "0 bombs around, row 1, column 8.",
     "Open: A left, S backward, D right."},
    {"BottomEdge", Moment::turn, 3, 9, 3, 8, "s", 2, "2 bombs around, row 10, column 4.",
     "Open: W forward, A left, D right."},
    {"LeftEdge", Moment::turn, 0, 4, 1, 4, "a", 1, "1 bomb around, row 5, column 1.",
     "Open: W forward, S backward, D right."},
    {"RightEdge", Moment::turn, 14, 6, 14, 5, "s", 4, "4 bombs around, row 7, column 15.",
     "Open: W forward, A left, S backward."},
    // Refusals: a step off the edge, and words that are no move at all.
    {"EdgeLetter", Moment::turn, 4, 0, 4, 0, "w", 3,
     "Not moved: edge. 3 bombs around, row 1, column 5.", "Open: A left, S backward, D right."},
    {"EdgeUpperCase", Moment::turn, 14, 2, 14, 2, "D", 1,
     "Not moved: edge. 1 bomb around, row 3, column 15.", "Open: W forward, A left, S backward."},
    {"ShortWord", Moment::turn, 4, 2, 4, 2, "q", 8,
     "Not a move: q. 8 bombs around, row 3, column 5.", fromMiddle},
    {"DoubledLetter", Moment::turn, 4, 2, 4, 2, "dd", 0,
     "Not a move: dd. 0 bombs around, row 3, column 5.", fromMiddle},
    {"LetterAndDigit", Moment::turn, 4, 2, 4, 2, "d1", 0,
     "Not a move: d1. 0 bombs around, row 3, column 5.", fromMiddle},
    {"LongWordCutShort", Moment::turn, 4, 2, 4, 2, "helloworld", 0,
     "Not a move: hello. 0 bombs around, row 3, column 5.", fromMiddle},
    {"ControlBytesShownAsQuestionMarks", Moment::turn, 4, 2, 4, 2, std::string("\x1b[2J\a\0", 6), 0,
     "Not a move: ?[2J?. 0 bombs around, row 3, column 5.", fromMiddle},
    {"NulAndDelShownAsQuestionMarks", Moment::turn, 4, 2, 4, 2, std::string("a\0b\x7f", 4), 0,
     "Not a move: a?b?. 0 bombs around, row 3, column 5.", fromMiddle},
    {"Utf8KeptWhole", Moment::turn, 4, 2, 4, 2, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
     0, "Not a move: \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9. 0 bombs around, row 3, column 5.",
     fromMiddle},
    {"FourByteCharactersKeptWhole", Moment::turn, 4, 2, 4, 2,
     "ab\xf0\x9f\x92\xa3\xf0\x9f\x92\xa3\xf0\x9f\x92\xa3\xf0\x9f\x92\xa3", 0,
     "Not a move: ab\xf0\x9f\x92\xa3\xf0\x9f\x92\xa3\xf0\x9f\x92\xa3. 0 bombs around, row 3, "
     "column 5.",
     fromMiddle},
    {"LoneHighBytes", Moment::turn, 4, 2, 4, 2, "\xff\xe4", 0,
     "Not a move: \xff\xe4. 0 bombs around, row 3, column 5.", fromMiddle},
    {"MegabyteWord", Moment::turn, 4, 2, 4, 2, std::string(1'000'000, 'x'), 0,
     "Not a move: xxxxx. 0 bombs around, row 3, column 5.", fromMiddle},
    // Both outcomes, with the exit prompt.
    {"Death", Moment::outcome, 6, 3, 5, 3, "died", 0,
     "You died! R.I.P Enter something to exit the program.", ""},
    {"Victory", Moment::outcome, 14, 8, 13, 8, "won", 0,
     "You won! Congratulations. Enter something to exit the program.", ""},
};

INSTANTIATE_TEST_SUITE_P(PromptTurnsAndOutcomes, Heard, ::testing::ValuesIn(heardCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ShowTurn = FreshGame;

// The lines of `text` that begin with `start`.
std::string linesStartingWith(const std::string& text, const std::string& start) {
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(at, start.size(), start) == 0) {
      kept.append(text, at, end - at);
    }
    at = end;
  }
  return kept;
}

// A console not read aloud shows the board instead: the turn goes to the listener alone, with
// the moves open, and is remembered so the next turn tells a refusal from a step.
TEST_F(ShowTurn, HandsTheTurnToTheListenerAndRemembersWhereItWasSaid) {
  bRound = 2;
  showTurn("");
  uX2 = 1;
  showTurn("d");
  showTurn("x");

  EXPECT_EQ(linesStartingWith(printed, "[said"),
            "[said: 2 bombs around, row 1, column 1. Goals: column 15, rows 8 to 10. | again: "
            "Open: S backward, D right.]\n"
            "[said: 2 bombs around, row 1, column 2. | again: Open: A left, S backward, D right.]\n"
            "[said: Not a move: x. 2 bombs around, row 1, column 2. | again: Open: A left, S "
            "backward, D right.]\n");
  EXPECT_EQ(linesStartingWith(printed, std::string(countText)),
            "Bombs around:2\n"
            "Bombs around:2\n"
            "Bombs around:2\n");
  EXPECT_EQ(saidX, 1);
  EXPECT_EQ(saidY, 0);
}

// A console read aloud prints each turn in one line, then its prompt, in place of the board: the
// keys on the first turn, a short one after; the listener hears the same sentence.
TEST_F(ShowTurn, PrintsTheTurnAndItsPromptOnAConsoleReadAloud) {
  readAloud = true;
  bRound = 1;
  showTurn("");
  showTurn("q");

  EXPECT_EQ(printed,
            "1 bomb around, row 1, column 1. Goals: column 15, rows 8 to 10.\n"
            "W forward, A left, S backward, D right, then Enter:\n"
            "[said: 1 bomb around, row 1, column 1. Goals: column 15, rows 8 to 10. | again: "
            "Open: S backward, D right.]\n"
            "Not a move: q. 1 bomb around, row 1, column 1.\n"
            "Your move:\n"
            "[said: Not a move: q. 1 bomb around, row 1, column 1. | again: Open: S backward, D "
            "right.]\n");
}

}  // namespace
