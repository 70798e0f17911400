// Blanking the console between screens.
#pragma once

// Leaves the screen blank for the next one; a failure to clear changes nothing in the game.
void clearConsole();
