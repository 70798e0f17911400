/*
 * Checks the text sayTurn puts on the screen: one sentence about the turn, then a prompt line. The
 * position stored in saidX and saidY drives the wording: after a reset it marks the first turn,
 * later it is compared with the player's cell to tell a step from a refusal. Cells count from 0
 * inside the game and from 1 in the sentence.
 */
#include <algorithm>
#include <string>

#include "FreshGame.h"

namespace {

const std::string firstPrompt = "W forward, A left, S backward, D right, then Enter:\n";
const std::string laterPrompt = "Your move:\n";

using SpokenTurn = FreshGame;

TEST_F(SpokenTurn, FirstTurnNamesTheGoalsAndTheKeys) {
  bRound = 1;
  sayTurn("");
  EXPECT_EQ(screen.str(),
            "1 bomb around, row 1, column 1. Goals: column 15, rows 8 to 10.\n" + firstPrompt);
}

struct SaidCase {
  const char* name;
  int column, row;   // where the player stands now
  std::string word;  // the word read on the turn before, which left the player at (4, 2)
  int around;
  std::string said;
};

class LaterTurns : public FreshGame, public ::testing::WithParamInterface<SaidCase> {};

TEST_P(LaterTurns, SayTheCountNearTheStartAndOnlyWhyAWordMovedNothing) {
  const SaidCase& c = GetParam();
  // The turn before was said at (4, 2), so a case still standing there had its word refused.
  saidX = 4;
  saidY = 2;
  uX2 = c.column;
  uY2 = c.row;
  bRound = c.around;

  sayTurn(c.word);

  EXPECT_EQ(screen.str(), c.said + "\n" + laterPrompt);
  // Heard within the first 20 characters (a UTF-8 character is one, however many bytes).
  const std::string before = screen.str().substr(0, screen.str().find(" bomb"));
  // Skips UTF-8 continuation bytes, whose top bits are 10. The limit is tight: "Not a move: hello.
  // 0" is exactly 20 characters, so quoting a sixth would break it.
  EXPECT_LE(std::count_if(before.begin(), before.end(), [](char b) { return (b & 0xC0) != 0x80; }),
            20);
  // sayTurn must store the new position, or the next turn would be compared with an outdated one.
  EXPECT_EQ(saidX, c.column);
  EXPECT_EQ(saidY, c.row);
}

// A single move letter that left the player in place is reported as an edge, even though (4, 2) is
// not on one. Other words are quoted up to five characters: six two-byte letters keep five, or ten
// bytes.
const SaidCase saidCases[] = {
    {"Stepped", 5, 2, "d", 2, "2 bombs around, row 3, column 6."},
    {"SteppedUpperCase", 4, 3, "S", 0, "0 bombs around, row 4, column 5."},
    {"EdgeLetter", 4, 2, "w", 3, "Not moved: edge. 3 bombs around, row 3, column 5."},
    {"EdgeUpperCase", 4, 2, "D", 1, "Not moved: edge. 1 bomb around, row 3, column 5."},
    {"ShortWord", 4, 2, "q", 8, "Not a move: q. 8 bombs around, row 3, column 5."},
    {"DoubledLetter", 4, 2, "dd", 0, "Not a move: dd. 0 bombs around, row 3, column 5."},
    {"LongWordCutShort", 4, 2, "helloworld", 0,
     "Not a move: hello. 0 bombs around, row 3, column 5."},
    {"ControlBytesShownAsQuestionMarks", 4, 2, std::string("\x1b[2J\a\0", 6), 0,
     "Not a move: ?[2J?. 0 bombs around, row 3, column 5."},
    {"Utf8KeptWhole", 4, 2, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 0,
     "Not a move: \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9. 0 bombs around, row 3, column 5."},
    {"LoneHighBytes", 4, 2, "\xff\xe4", 0,
     "Not a move: \xff\xe4. 0 bombs around, row 3, column 5."},
    {"MegabyteWord", 4, 2, std::string(1'000'000, 'x'), 0,
     "Not a move: xxxxx. 0 bombs around, row 3, column 5."},
};

INSTANTIATE_TEST_SUITE_P(MovesRefusalsAndOddWords, LaterTurns, ::testing::ValuesIn(saidCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
