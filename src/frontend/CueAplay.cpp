// The cues of the Linux game that can open no library (the static 32-bit ARM one): sndPlaySoundA
// through the system's own player, aplay (alsa-utils, in every Raspberry Pi OS image), which
// plays a WAV file on ALSA's default device, and so through the sound server the system runs
// there (PipeWire or PulseAudio). It is started without a shell, from the PATH, with a fixed
// argument list and nothing of its own reaching the console, and never waited for: the game goes
// on while it sounds, and may end before it has. A machine without aplay, without a sound device
// or without the file plays the game silently.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FrontEnd.h"

extern char** environ;

namespace {

pid_t sounding = 0;  // the player of the last cue, until it has ended and been reaped

// Every player that has ended is reaped here, at the next cue, so none is left a zombie.
void reapEndedPlayers() {
  pid_t ended = 0;
  while ((ended = waitpid(-1, nullptr, WNOHANG)) > 0) {
    if (ended == sounding) {
      sounding = 0;
    }
  }
}

// The players are the game's own children to reap, whatever its parent left it: with SIGCHLD
// ignored, the system would reap each player itself, and the number of one that has ended could
// be another process's by the next cue.
// True once that holds; where it cannot be made to, the game plays silently rather than signal a
// process that may not be its own.
bool keepPlayersToReap() {
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  return sigaction(SIGCHLD, &byDefault, nullptr) == 0;
}

// A new cue cuts off one still sounding, as one channel of a mixer would. Only a player that is
// still the game's child and still running is signalled: one that has ended is reaped instead.
void cutOffSoundingPlayer() {
  if (sounding != 0 && waitpid(sounding, nullptr, WNOHANG) == 0) {
    kill(sounding, SIGTERM);
  } else {
    sounding = 0;
  }
}

}  // namespace

int sndPlaySoundA(const char* path, unsigned /*flags: always a file, never waited for*/) {
  static const bool playersKept = keepPlayersToReap();
  if (path == nullptr || !playersKept) {
    return 0;
  }
  reapEndedPlayers();
  cutOffSoundingPlayer();
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The player starts with every signal unblocked and SIGTERM's default action, whatever the
  // game was started with, so that the next cue can cut it off.
  posix_spawnattr_t fresh;
  posix_spawnattr_init(&fresh);
  sigset_t none;
  sigset_t terminate;
  sigemptyset(&none);
  sigemptyset(&terminate);
  sigaddset(&terminate, SIGTERM);
  posix_spawnattr_setsigmask(&fresh, &none);
  posix_spawnattr_setsigdefault(&fresh, &terminate);
  posix_spawnattr_setflags(&fresh, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char player[] = "aplay";
  char quietly[] = "--quiet";
  char endOfOptions[] = "--";
  char* arguments[] = {player, quietly, endOfOptions, const_cast<char*>(path), nullptr};
  pid_t started = 0;
  const int failed = posix_spawnp(&started, player, &quiet, &fresh, arguments, environ);
  posix_spawnattr_destroy(&fresh);
  posix_spawn_file_actions_destroy(&quiet);
  if (failed != 0) {
    return 0;
  }
  sounding = started;
  return 1;
}
