// Starting a sound cue: the same call on every platform.
#pragma once

#ifdef _WIN32
#include <windows.h>
// Windows Multimedia needs the types of windows.h before it.
#include <mmsystem.h>
#else
// Where Windows Multimedia is missing the game carries its own sndPlaySoundA: it starts the
// named WAV file playing and returns at once; a file that cannot be played stays silent.
inline constexpr unsigned SND_ASYNC = 0x0001;      // return while the sound plays
inline constexpr unsigned SND_FILENAME = 0x20000;  // the first argument names a file
int sndPlaySoundA(const char* path, unsigned flags);
#endif
