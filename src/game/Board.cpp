// The visible board and the player on it: drawing, and applying one command word.
#include <cctype>

#include "FrontEnd.h"
#include "Minefield.h"

void drawField() {
  printLine(underscoreLine);
  printLine(hyphenLine);
  for (const std::string& row : lines) {
    printLine(row);
  }
  printLine(underscoreLine);
  printLine(hyphenLine);
}

void moveCharacter(std::string command) {
  // Bytes beyond ASCII go to tolower as unsigned char and come back unchanged.
  for (char& c : command) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }

  if (command == "d") {  // right, unless already in the last column
    if (userX + 3 <= lastCellOffset) {
      lines[userY][userX + 3] = playerChar;
      lines[userY][userX + 1] = playerTrail;
      userX += 2;
      uX2 += 1;
      endIf = true;
    }
  } else if (command == "w") {  // forward, up the screen, unless in the top row
    if (userY > 0) {
      userY -= 1;
      lines[userY][userX + 1] = playerChar;
      lines[userY + 1][userX + 1] = playerTrail;
      uY2 -= 1;
      endIf = true;
    }
  } else if (command == "a") {  // left, unless already in the first column
    if (userX > 1) {
      lines[userY][userX - 1] = playerChar;
      lines[userY][userX + 1] = playerTrail;
      userX -= 2;
      uX2 -= 1;
      endIf = true;
    }
  } else if (command == "s") {  // backward, down the screen, unless in the bottom row
    if (userY <= boardRows - 2) {
      userY += 1;
      lines[userY][userX + 1] = playerChar;
      lines[userY - 1][userX + 1] = playerTrail;
      uY2 += 1;
      endIf = true;
    }
  }

  if (!endIf) {  // no word of ours, or a step off the edge
    sndPlaySoundA(refusalCue, SND_FILENAME | SND_ASYNC);
  }
  endIf = false;
}
