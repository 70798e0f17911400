// The console: blanking it between screens, and whether a screen reader reads it.
#pragma once

// True when the player asked for a console read aloud: the ACCESSIBLE variable set to anything
// but empty or "0", or on Windows the system's screen reader flag (ACCESSIBLE=0 turns it off
// even then). Asked once; the answer holds for the whole game.
bool consoleReadAloud();

// True when the console is read aloud on Windows' screen reader flag alone, ACCESSIBLE unset:
// the flag can outlast the program that set it, so the player is told.
bool consoleReadAloudOnSystemFlag();

// Leaves the screen blank for the next one; a failure to clear changes nothing in the game. A
// console read aloud is never cleared, so that earlier turns stay to be read back.
void clearConsole();
