// Times two programs' starts in pairs taken in turn: the first, then the second, `pairs` times,
// each with standard input at its end and its output thrown away, after three pairs that warm the
// caches and are not told. Prints one line a pair, the two times in nanoseconds, so that a ratio is
// taken between runs a moment apart on a noisy machine. Started straight from here, without a
// shell, so the timer adds as little as it can to either.
// Usage: startup-pairs <pairs> <first program> <second program>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

long long nowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// How long `program` takes from its start to its end; -1 when it could not be started.
long long timedRun(const char* program, const posix_spawn_file_actions_t* files) {
  char* argv[] = {const_cast<char*>(program), nullptr};
  const long long start = nowNs();
  pid_t child = 0;
  if (posix_spawn(&child, program, files, nullptr, argv, environ) != 0) {
    return -1;
  }
  int status = 0;
  waitpid(child, &status, 0);
  return nowNs() - start;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <pairs> <first program> <second program>\n", argv[0]);
    return 2;
  }
  const int pairs = std::atoi(argv[1]);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  constexpr int warmUpPairs = 3;
  for (int pair = -warmUpPairs; pair < pairs; ++pair) {
    const long long first = timedRun(argv[2], &files);
    const long long second = timedRun(argv[3], &files);
    if (first < 0 || second < 0) {
      std::fprintf(stderr, "%s: cannot start the programs\n", argv[0]);
      return 1;
    }
    if (pair >= 0) {
      std::printf("%lld %lld\n", first, second);
    }
  }
  return 0;
}
