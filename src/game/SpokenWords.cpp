// Every sentence a player who listens hears, made here once: the bomb prompt, each turn in one
// line with the number of bombs around first (so it is heard at once), then where the player
// stands, the moves open from there, and the outcome. The flow prints or hands them over.
#include <array>
#include <string>
#include <string_view>

#include "Minefield.h"

namespace {

bool isMoveLetter(const std::string& word) {
  return word.size() == 1 && std::string_view("wasdWASD").find(word[0]) != std::string_view::npos;
}

// The refused word said back, short, so the count that follows stays near the start: its first
// few characters, a character of UTF-8 whole, and control bytes as "?" so nothing typed can move
// the cursor or sound the bell.
std::string wordSaidBack(const std::string& word) {
  std::string shown;
  std::size_t characters = 0;
  for (char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    const bool startsCharacter = (byte & 0xC0) != 0x80;
    if (startsCharacter && ++characters > longestWordSaid) {
      break;
    }
    shown.push_back(byte < 0x20 || byte == 0x7F ? '?' : c);
  }
  return shown;
}

// Names one more move in a list of moves said one after another.
void nameMove(std::string& moves, std::string_view move) {
  if (!moves.empty()) {
    moves += ", ";
  }
  moves += move;
}

// The goals' sentence, put together as the game is compiled, so that it costs what a literal does.
using GoalsText = std::array<char, 40>;

// `part` put into `text` at `at`; where the next character goes.
constexpr std::size_t putText(GoalsText& text, std::size_t at, std::string_view part) {
  for (const char c : part) {
    text[at++] = c;
  }
  return at;
}

// `number`, not negative, put into `text` at `at` in decimal digits; where the next character goes.
constexpr std::size_t putNumber(GoalsText& text, std::size_t at, int number) {
  std::size_t digits = 1;
  for (int rest = number / 10; rest > 0; rest /= 10) {
    ++digits;
  }
  for (std::size_t i = digits; i > 0; --i, number /= 10) {
    text[at + i - 1] = static_cast<char>('0' + number % 10);
  }
  return at + digits;
}

// Where the goals are, said on the first turn: their column and their rows, counted from 1 as
// every turn counts them. NUL-terminated.
constexpr GoalsText goalsSaid = [] {
  GoalsText text{};
  std::size_t at = putText(text, 0, " Goals: column ");
  at = putNumber(text, at, goalColumn + 1);
  at = putText(text, at, ", rows ");
  at = putNumber(text, at, firstGoalRow + 1);
  at = putText(text, at, " to ");
  at = putNumber(text, at, boardRows);
  putText(text, at, ".");
  return text;
}();

}  // namespace

std::string bombPromptSaid() {
  return std::string(bombQuestionSaid) + std::to_string(minBombs) + " to " +
         std::to_string(maxBombs) + std::string(bombAnswerSaid);
}

std::string turnSaid(const std::string& lastWord) {
  const bool firstTurn = saidX < 0;
  std::string sentence;
  // The player has not moved since the last turn was said: the word read then moved nothing.
  if (!firstTurn && uX2 == saidX && uY2 == saidY) {
    if (isMoveLetter(lastWord)) {
      sentence += edgeSaid;
    } else {
      sentence += notAMoveSaid;
      sentence += wordSaidBack(lastWord);
      sentence += ". ";
    }
  }
  sentence += std::to_string(bRound);
  sentence += bRound == 1 ? " bomb around" : " bombs around";
  sentence += ", row " + std::to_string(uY2 + 1) + ", column " + std::to_string(uX2 + 1) + ".";
  if (firstTurn) {
    sentence += goalsSaid.data();
  }
  return sentence;
}

std::string openMovesSaid() {
  std::string open;
  if (uY2 > 0) {
    nameMove(open, forwardSaid);
  }
  if (uX2 > 0) {
    nameMove(open, leftSaid);
  }
  if (uY2 < boardRows - 1) {
    nameMove(open, backwardSaid);
  }
  if (uX2 < boardColumns - 1) {
    nameMove(open, rightSaid);
  }
  open.insert(0, openSaid);
  return open += ".";
}

std::string keysPromptSaid() {
  // Appended to one string: MinGW-w64's GCC 12 stops with an internal error on a chain of
  // temporaries here, under stack-clash protection.
  std::string prompt;
  for (const std::string_view move : {forwardSaid, leftSaid, backwardSaid, rightSaid}) {
    nameMove(prompt, move);
  }
  return prompt += thenEnterSaid;
}

std::string outcomeSaid(bool onABomb) {
  return std::string(onABomb ? diedText : wonText) + " " + std::string(exitPromptText);
}
