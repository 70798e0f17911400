// The game state every rule reads and writes, and the words and marks the game shows.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Streams.h"

// ---- Marks -----------------------------------------------------------------
extern char playerChar;   // what a step writes into the player's new cell
extern char playerTrail;  // what a step leaves in the cell just left

// ---- Board -----------------------------------------------------------------
inline constexpr int boardColumns = 15;                  // cells across, column 0 to 14
inline constexpr int boardRows = 10;                     // cells down, row 0 to 9
inline constexpr int lastCellOffset = 2 * boardColumns;  // offset of a row's last "|"
inline constexpr int goalColumn = boardColumns - 1;      // the goals W, I and N: the last column,
inline constexpr int firstGoalRow = boardRows - 3;       // in the bottom three rows

extern std::array<std::string, boardRows> lines;  // the visible rows; column k sits at offset 2k+1

// ---- Player ----------------------------------------------------------------
extern int userX;   // offset of the player's cell minus one (2 x column), for the rows
extern int userY;   // the player's row, index into lines
extern int uX2;     // the player's column, for the bomb field
extern int uY2;     // the player's row, for the bomb field
extern bool endIf;  // a step was taken by the command being applied

// ---- Bombs -----------------------------------------------------------------
extern std::vector<int> bombsX;  // column of each bomb, 1 to 15, in the order laid
extern std::vector<int> bombsY;  // row of each bomb, 1 to 10, same order
extern int bCount;               // bombs asked for; bounded when they are laid
extern int minBombs;             // fewest draws, shown in the bomb prompt
extern int maxBombs;             // most draws, shown in the bomb prompt
extern int bRound;               // bombs around the cell of the last clear query

inline constexpr int bombHere = 1;   // isBombThere: the cell holds a bomb
inline constexpr int goalHere = 77;  // isBombThere: a goal cell without a bomb
inline constexpr int clearHere = 0;  // isBombThere: neither; bRound holds the count

// ---- Flow ------------------------------------------------------------------
extern bool won;              // the game is over, by either outcome
extern bool died;             // the game ended on a bomb
extern std::string userMove;  // the last command word, as typed

// ---- Console -----------------------------------------------------------------
extern bool readAloud;  // the console is read aloud: turns in words, never cleared

// ---- Words for a listener ----------------------------------------------------
extern int saidX;  // the player's column when the last turn was said; -1 before the first turn
extern int saidY;  // the player's row when the last turn was said

// ---- Screen texts ----------------------------------------------------------
inline constexpr std::string_view bombPromptText = "How many bombs should there be?(";
inline constexpr std::string_view underscoreLine = "______________________________";
inline constexpr std::string_view hyphenLine = "-------------------------------";
inline constexpr std::string_view countText = "Bombs around:";
inline constexpr std::string_view makeMoveText = "Make a move";
inline constexpr std::string_view keyLegendText = "W = forward, A = Left, S = Backward,D = Right";
inline constexpr std::string_view diedText = "You died! R.I.P";
inline constexpr std::string_view wonText = "You won! Congratulations.";
inline constexpr std::string_view exitPromptText = "Enter something to exit the program.";
// The console was read aloud on Windows' word alone, which a crashed tool can leave set.
inline constexpr std::string_view systemFlagText =
    "Turns are said in words, as Windows reports a screen reader; set ACCESSIBLE=0 to see the "
    "board.";

// ---- Spoken texts: each screen in one sentence, the count first ------------------
inline constexpr std::string_view bombQuestionSaid = "How many bombs should there be? From ";
inline constexpr std::string_view bombAnswerSaid = "; type a number, then Enter.";
inline constexpr std::string_view thenEnterSaid = ", then Enter:";  // ends the first turn's prompt
inline constexpr std::string_view movePromptText = "Your move:";    // every later turn's
inline constexpr std::string_view edgeSaid = "Not moved: edge. ";   // a step off the board
inline constexpr std::string_view notAMoveSaid = "Not a move: ";    // then the word, cut short
inline constexpr std::size_t longestWordSaid = 5;       // characters of a refused word said back
inline constexpr std::string_view openSaid = "Open: ";  // the moves that stay on the board
inline constexpr std::string_view forwardSaid = "W forward";
inline constexpr std::string_view leftSaid = "A left";
inline constexpr std::string_view backwardSaid = "S backward";
inline constexpr std::string_view rightSaid = "D right";

// ---- Sound cues, looked for under the working directory ---------------------
inline constexpr const char* refusalCue = "Assets/NO.wav";
inline constexpr const char* deathCue = "Assets/death.wav";
inline constexpr const char* victoryCue = "Assets/victory.wav";

// ---- State -----------------------------------------------------------------
// Gives every variable above its value at the start of a game.
void resetGame();

// ---- The game's steps ------------------------------------------------------
void bombCount();   // asks for bCount, then clears the console
void buildField();  // lays the bombs and plays turns until won
// Shows the turn: drawn, or on a console read aloud in words alone, and handed to every
// listener; remembered, so the next turn can tell whether its word moved the player. lastWord
// is the word read on the turn before.
void showTurn(const std::string& lastWord);
// Shows how the game ended, with its cue, and waits for one last word (or the end of the input).
void showOutcome();

// ---- Rules -----------------------------------------------------------------
void drawField();                         // prints the board
void moveCharacter(std::string command);  // takes at most one step
int isBombThere(int x, int y);            // bombHere, goalHere or clearHere
void placeBombs();                        // seeds from the clock and lays bCount draws

// ---- Sentences: everything a listener hears, made here alone -------------------
std::string bombPromptSaid();  // the bomb prompt, with its bounds in words
// The turn: the count first, where the player stands, and before both why lastWord, the word
// read on the turn before, moved nothing; the goals on the first turn.
std::string turnSaid(const std::string& lastWord);
std::string openMovesSaid();            // the moves that stay on the board, for Say again
std::string keysPromptSaid();           // the first turn's prompt, read aloud: every move
std::string outcomeSaid(bool onABomb);  // death or victory, and the exit prompt

// ---- The console -------------------------------------------------------------
// True when the player asked for a console read aloud: the ACCESSIBLE variable set to anything
// but empty or "0", or else the system's screen reader flag (ACCESSIBLE=0 turns it off even
// then). Asked once, as the game starts: the answer holds for the whole game.
bool readAloudAsked();
// True when the console is read aloud on the system's screen reader flag alone, ACCESSIBLE
// unset: the flag can outlast the program that set it, so the player is told.
bool readAloudOnSystemFlag();
// Leaves the screen blank for the next one; a console read aloud is never cleared, so that
// earlier turns stay to be read back.
void clearConsole();
