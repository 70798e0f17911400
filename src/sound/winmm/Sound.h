// Starting a sound cue on Windows: Windows Multimedia's own sndPlaySoundA.
#pragma once

#include <windows.h>
// Windows Multimedia needs the types of windows.h before it.
#include <mmsystem.h>
