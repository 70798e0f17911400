// Starting a sound cue where Windows Multimedia is missing: the game carries its own
// sndPlaySoundA, called as on Windows. It starts the named WAV file playing and returns at once;
// a file that cannot be played stays silent.
#pragma once

inline constexpr unsigned SND_ASYNC = 0x0001;      // return while the sound plays
inline constexpr unsigned SND_FILENAME = 0x20000;  // the first argument names a file
int sndPlaySoundA(const char* path, unsigned flags);
