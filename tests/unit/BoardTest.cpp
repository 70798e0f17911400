/*
 * Checks how the board is drawn and how moveCharacter changes it, by comparing the rows, the
 * player's position and the captured output with exact values. A test starts from the fixture's
 * fresh game, moves the player with placePlayer or with real moves, then reads the shared state
 * back. Sound cues land in the same captured text as the drawing, so an empty `printed` shows that
 * a step was silent too.
 */
#include <string>
#include <vector>

#include "FreshGame.h"

namespace {

// The flags are SND_FILENAME | SND_ASYNC, 0x20000 + 0x0001, in the hexadecimal form the test's
// sndPlaySoundA prints.
const std::string refusal = "[cue Assets/NO.wav 0x20001]\n";

using Board = FreshGame;

TEST_F(Board, DrawsTheStartingBoardExactly) {
  drawField();
  EXPECT_EQ(printed,
            "______________________________\n"
            "-------------------------------\n"
            "|O| | | | | | | | | | | | | | |\n"
            "| | | | | | | | | | | | | | | |\n"
            "| | | | | | | | | | | | | | | |\n"
            "| | | | | | | | | | | | | | | |\n"
            "| | | | | | | | | | | | | | | |\n"
            "| | | | | | | | | | | | | | | |\n"
            "| | | | | | | | | | | | | | | |\n"
            "| | | | | | | | | | | | | | |W|\n"
            "| | | | | | | | | | | | | | |I|\n"
            "| | | | | | | | | | | | | | |N|\n"
            "______________________________\n"
            "-------------------------------\n");
}

// Column comes before row here, while `lines` is indexed by row first.
struct MoveCase {
  const char* name;
  int startColumn, startRow;  // where the player stands before the word
  std::string word;
  int column, row;  // where the player stands after it
};

// Needs a fresh board, since only the starting cell is blanked. Column c is drawn at character 2c
// + 1, between its bars, so column 14 is character 29; userX holds 2c and uX2 holds c, and both
// must be set to agree.
void placePlayer(int column, int row) {
  lines[0][1] = ' ';
  lines[row][2 * column + 1] = playerChar;
  userX = 2 * column;
  userY = uY2 = row;
  uX2 = column;
}

class Moves : public FreshGame, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, TakeAtMostOneStepAndRefuseTheRest) {
  const MoveCase& c = GetParam();
  placePlayer(c.startColumn, c.startRow);
  const auto before = lines;

  moveCharacter(c.word);

  EXPECT_EQ(uX2, c.column);
  EXPECT_EQ(uY2, c.row);
  EXPECT_EQ(userX, 2 * uX2);
  EXPECT_EQ(userY, uY2);
  EXPECT_FALSE(endIf);
  // Taken from the table, not from the game, so a wrong move cannot pick the branch that would
  // accept it.
  const bool moved = c.column != c.startColumn || c.row != c.startRow;
  if (moved) {
    auto expected = before;
    expected[c.startRow][2 * c.startColumn + 1] = playerTrail;
    expected[c.row][2 * c.column + 1] = playerChar;
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(printed, "");
  } else {
    EXPECT_EQ(lines, before);
    EXPECT_EQ(printed, refusal) << "exactly one refusal cue";
  }
}

// Columns run from 0 to 14 and rows from 0 to 9; equal start and end means a refusal.
// "LetterAndNul" gives its length because a plain literal would stop at the NUL and become "d", a
// valid move.
const MoveCase moveCases[] = {
    {"RightFromMiddle", 5, 5, "d", 6, 5},
    {"ForwardFromMiddle", 5, 5, "w", 5, 4},
    {"LeftFromMiddle", 5, 5, "a", 4, 5},
    {"BackwardFromMiddle", 5, 5, "s", 5, 6},
    {"UpperCaseRight", 5, 5, "D", 6, 5},
    {"UpperCaseForward", 5, 5, "W", 5, 4},
    {"UpperCaseLeft", 5, 5, "A", 4, 5},
    {"UpperCaseBackward", 5, 5, "S", 5, 6},
    {"RightAtLastColumn", 14, 3, "d", 14, 3},
    {"ForwardAtTopRow", 3, 0, "w", 3, 0},
    {"LeftAtFirstColumn", 0, 4, "a", 0, 4},
    {"BackwardAtBottomRow", 4, 9, "s", 4, 9},
    {"RightIntoLastColumn", 13, 2, "d", 14, 2},
    {"BackwardIntoBottomRow", 2, 8, "s", 2, 9},
    {"LeftIntoFirstColumn", 1, 2, "a", 0, 2},
    {"ForwardIntoTopRow", 2, 1, "w", 2, 0},
    {"DoubledLetter", 5, 5, "dd", 5, 5},
    {"LetterAndDigit", 5, 5, "d1", 5, 5},
    {"LongerWord", 5, 5, "hello", 5, 5},
    {"OtherLetter", 5, 5, "x", 5, 5},
    {"NonAsciiBytes", 5, 5, "\xc3\x84", 5, 5},
    {"HighByteAlone", 5, 5, "\xff", 5, 5},
    {"ControlByte", 5, 5, std::string("\x01", 1), 5, 5},
    {"LetterAndNul", 5, 5, std::string("d\0", 2), 5, 5},
    {"Empty", 5, 5, "", 5, 5},
};

INSTANTIATE_TEST_SUITE_P(EveryDirectionEdgeAndNonWord, Moves, ::testing::ValuesIn(moveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Board, LeavesATrailAndStepsBackOntoIt) {
  moveCharacter("d");
  moveCharacter("s");
  moveCharacter("w");
  EXPECT_EQ(lines[0], "|x|O| | | | | | | | | | | | | |");
  EXPECT_EQ(lines[1], "| |x| | | | | | | | | | | | | |");
  moveCharacter("a");
  EXPECT_EQ(lines[0], "|O|x| | | | | | | | | | | | | |");
  EXPECT_EQ(printed, "") << "steps make no sound";
}

TEST_F(Board, StepOntoAGoalLetterOverwritesIt) {
  placePlayer(13, 8);
  moveCharacter("d");
  EXPECT_EQ(lines[8], "| | | | | | | | | | | | | |x|O|");
  EXPECT_EQ(lines[7], "| | | | | | | | | | | | | | |W|");
}

// Twenty tries exceed both the 14 steps across and the 9 down, so each walk ends in refusals.
TEST_F(Board, WalkingIntoEveryEdgeStaysInsideTheRows) {
  const auto walk = [](const std::string& word) {
    for (int i = 0; i < 20; ++i) moveCharacter(word);
  };
  walk("d");  // 14 steps, 6 refused
  walk("s");  // 9 steps, 11 refused
  walk("a");  // 14 steps, 6 refused
  walk("w");  // 9 steps, 11 refused
  // Fifteen cells of two characters and a closing bar make 31.
  for (const std::string& row : lines) EXPECT_EQ(row.size(), 31u);
  EXPECT_EQ(uX2, 0);
  EXPECT_EQ(uY2, 0);
  EXPECT_EQ(lines[0], "|O|x|x|x|x|x|x|x|x|x|x|x|x|x|x|");
  EXPECT_EQ(lines[5], "|x| | | | | | | | | | | | | |x|");
  EXPECT_EQ(lines[9], "|x|x|x|x|x|x|x|x|x|x|x|x|x|x|x|");
  std::string cues;
  // 6 + 11 + 6 + 11 refusals make 34.
  for (int i = 0; i < 34; ++i) cues += refusal;
  EXPECT_EQ(printed, cues);
}

}  // namespace
