#include <climits>
#include <string>

#include "FreshGame.h"

namespace {

// ---- A fresh game -----------------------------------------------------------------------------

using GameState = FreshGame;

// Every variable changed, then reset: each must be back at its value at the start of a game.
TEST_F(GameState, ResetGivesEveryVariableItsValueAtTheStartOfAGame) {
  const std::string topRow = "|O| | | | | | | | | | | | | | |";
  const std::string goalRow = "| | | | | | | | | | | | | | |N|";
  playerChar = '#';
  playerTrail = '#';
  lines.fill("changed");
  userX = userY = uX2 = uY2 = 3;
  endIf = won = died = true;
  bombsX = bombsY = {1, 2};
  bCount = bRound = 7;
  minBombs = maxBombs = 1;
  userMove = "d";
  readAloud = true;
  saidX = saidY = 4;

  resetGame();

  EXPECT_EQ(playerChar, 'O');
  EXPECT_EQ(playerTrail, 'x');
  EXPECT_EQ(lines[0], topRow);
  EXPECT_EQ(lines[9], goalRow);
  EXPECT_EQ(userX + userY + uX2 + uY2, 0);
  EXPECT_FALSE(endIf || won || died);
  EXPECT_TRUE(bombsX.empty() && bombsY.empty());
  EXPECT_EQ(bCount, 0);
  EXPECT_EQ(bRound, 0);
  EXPECT_EQ(minBombs, 10);
  EXPECT_EQ(maxBombs, 55);
  EXPECT_EQ(userMove, "");
  EXPECT_FALSE(readAloud);
  EXPECT_EQ(saidX, -1);
  EXPECT_EQ(saidY, -1);
}

// ---- The bomb prompt --------------------------------------------------------------------------

struct AnswerCase {
  const char* name;
  std::string typed;
  int bCount;        // what the prompt leaves in bCount
  std::string next;  // the next word read: the answer's rest stays in the input
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

// `typed` typed, `screen` shown, then the next word read: what the screen left in the input.
std::string wordReadAfter(void (*screen)(), const std::string& typed) {
  typeParts({typed});
  screen();
  std::string next;
  readWord(next);
  return next;
}

class BombAnswer : public FreshGame, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(BombAnswer, IsReadAsANumberAndTheRestStaysToBeReadAsAWord) {
  const AnswerCase& c = GetParam();

  const std::string next = wordReadAfter(bombCount, c.typed);

  EXPECT_EQ(bCount, c.bCount);
  EXPECT_EQ(next, c.next);
  EXPECT_EQ(
      printed,
      "How many bombs should there be?(10-55)\n"
      "[said at the prompt: How many bombs should there be? From 10 to 55; type a number, then "
      "Enter.]\n"
      "[clear]\n");
}

const AnswerCase answerCases[] = {
    {"InRange", "20\nd\n", 20, "d"},
    {"BelowTheBoundKeptAsTyped", "  -3 s", -3, "s"},
    {"WordRightAfterTheDigits", "12abc", 12, "abc"},
    {"NotANumber", "abc d", 0, "abc"},
    {"SignWithoutDigits", "+ d", 0, "d"},
    {"PastTheLargestInt", "99999999999 w", INT_MAX, "w"},
    {"PastTheSmallestInt", "-99999999999 w", INT_MIN, "w"},
};

INSTANTIATE_TEST_SUITE_P(Answers, BombAnswer, ::testing::ValuesIn(answerCases),
                         [](const auto& info) { return std::string(info.param.name); });

using BombPrompt = FreshGame;

// Nobody is left to answer: the game stops without another screen.
TEST_F(BombPrompt, StopsWithStatusOneWhenTheInputEndsBeforeANumber) {
  EXPECT_EXIT(
      {
        type("   ");
        bombCount();
      },
      ::testing::ExitedWithCode(1), "");
}

// ---- A turn -----------------------------------------------------------------------------------

using Turn = FreshGame;

// A console not read aloud draws the board with the count, the prompt and the keys; the listener
// beside it hears the turn in one sentence.
TEST_F(Turn, IsDrawnOnAConsoleNotReadAloudAndSaidToTheListener) {
  bRound = 3;
  showTurn("");

  const std::string shown = printed;
  const std::string board =
      "______________________________\n"
      "-------------------------------\n"
      "|O| | | | | | | | | | | | | | |\n";
  EXPECT_EQ(shown.substr(0, board.size()), board);
  const std::string end =
      "______________________________\n"
      "-------------------------------\n"
      "Bombs around:3\n"
      "Make a move\n"
      "W = forward, A = Left, S = Backward,D = Right\n"
      "[said: 3 bombs around, row 1, column 1. Goals: column 15, rows 8 to 10. | again: Open: S "
      "backward, D right.]\n";
  ASSERT_GE(shown.size(), end.size());
  EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
}

// ---- The outcome ------------------------------------------------------------------------------

struct OutcomeCase {
  const char* name;
  bool died;
  std::string typed;
  std::string shown;  // everything printed, the cue, the clears and the sentences among it
  std::string next;   // the word read after the outcome: it takes one word, or none
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class Outcome : public FreshGame, public ::testing::WithParamInterface<OutcomeCase> {};

// The outcome line, then its cue, then the exit prompt; the listener hears both lines at once,
// over anything still being said; one word read closes the game, and an input already ended
// closes it as well, without another screen.
TEST_P(Outcome, ShowsTheLineThenItsCueThenTheExitPromptAndReadsOneWord) {
  const OutcomeCase& c = GetParam();
  won = true;
  died = c.died;

  const std::string next = wordReadAfter(showOutcome, c.typed);

  EXPECT_EQ(printed, c.shown);
  EXPECT_EQ(next, c.next);
}

const OutcomeCase outcomeCases[] = {
    {"Death", true, "bye more",
     "You died! R.I.P\n"
     "[cue Assets/death.wav 0x20001]\n"
     "Enter something to exit the program.\n"
     "[said urgently: You died! R.I.P Enter something to exit the program.]\n",
     "more"},
    {"Victory", false, "  w\nd",
     "You won! Congratulations.\n"
     "[cue Assets/victory.wav 0x20001]\n"
     "Enter something to exit the program.\n"
     "[said urgently: You won! Congratulations. Enter something to exit the program.]\n",
     "d"},
    {"InputAlreadyEnded", true, "",
     "You died! R.I.P\n"
     "[cue Assets/death.wav 0x20001]\n"
     "Enter something to exit the program.\n"
     "[said urgently: You died! R.I.P Enter something to exit the program.]\n",
     ""},
};

INSTANTIATE_TEST_SUITE_P(DeathAndVictory, Outcome, ::testing::ValuesIn(outcomeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
