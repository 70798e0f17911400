// The Linux front end's cues: sndPlaySoundA through SDL2 with SDL2_mixer, loaded at the first
// cue so a game that never plays one starts as fast as a game without sound. A machine without
// the library, without a sound device or without the file plays the game silently.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <map>
#include <string>

#include "FrontEnd.h"
#include "LookUp.h"

namespace {

// The few functions the cues need, looked up by name at the first cue.
decltype(&SDL_SetHint) setHint = nullptr;
decltype(&SDL_LogSetOutputFunction) logSetOutputFunction = nullptr;
decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
decltype(&SDL_RWFromFile) rwFromFile = nullptr;
decltype(&Mix_OpenAudio) openAudio = nullptr;
decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;

// Every file asked for, decoded once; null where it could not be played.
std::map<std::string, Mix_Chunk*> decodedCues;

// The console belongs to the game: nothing of the sound stack may print on it.
void dropSdlMessage(void*, int, SDL_LogPriority, const char*) {}
void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports a missing sound card on standard error through its own handler, which
// SDL leaves alone; give it one that says nothing before SDL tries the card.
void silenceAlsa() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) {
    return;
  }
  SetErrorHandler setErrorHandler = nullptr;
  if (lookUp(alsa, "snd_lib_error_set_handler", setErrorHandler)) {
    setErrorHandler(dropAlsaMessage);
  }
}

bool openMixer() {
  void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (mixer == nullptr) {
    return false;
  }
  // SDL's own functions are found through the mixer, which depends on SDL.
  if (!lookUp(mixer, "SDL_SetHint", setHint) ||
      !lookUp(mixer, "SDL_LogSetOutputFunction", logSetOutputFunction) ||
      !lookUp(mixer, "SDL_InitSubSystem", initSubSystem) ||
      !lookUp(mixer, "SDL_RWFromFile", rwFromFile) || !lookUp(mixer, "Mix_OpenAudio", openAudio) ||
      !lookUp(mixer, "Mix_LoadWAV_RW", loadWav) ||
      !lookUp(mixer, "Mix_PlayChannelTimed", playChannelTimed)) {
    return false;
  }
  logSetOutputFunction(dropSdlMessage, nullptr);
  setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C still ends the game at once
  silenceAlsa();
  if (initSubSystem(SDL_INIT_AUDIO) != 0) {
    return false;
  }
  return openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

Mix_Chunk* decodedCue(const char* path) {
  auto [entry, isNew] = decodedCues.try_emplace(path, nullptr);
  if (isNew) {
    entry->second = loadWav(rwFromFile(path, "rb"), 1);
  }
  return entry->second;
}

}  // namespace

int sndPlaySoundA(const char* path, unsigned /*flags: always a file, never waited for*/) {
  // Audio is opened once; a machine where it cannot be opened stays silent without trying again.
  static const bool mixerOpen = openMixer();
  if (!mixerOpen || path == nullptr) {
    return 0;
  }
  Mix_Chunk* cue = decodedCue(path);
  if (cue == nullptr) {
    return 0;
  }
  // One channel for every cue, so a new cue cuts off one still sounding.
  return playChannelTimed(0, cue, 0, -1) == 0 ? 1 : 0;
}
