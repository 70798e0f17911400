// Home and erase: what every ANSI terminal, xterm among them, clears the screen with.
#pragma once

#include <string_view>

inline constexpr std::string_view homeAndErase = "\x1b[H\x1b[2J";
