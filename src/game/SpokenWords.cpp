// Every sentence a player who listens hears, made here once: the bomb prompt, each turn in one
// line with the number of bombs around first (so it is heard at once), then where the player
// stands, the moves open from there, and the outcome. The flow prints or hands them over.
#include <string>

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
    sentence += goalsSaid;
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
