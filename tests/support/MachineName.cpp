// The machine name the kernel reports to a program of this build (what `uname -m` prints), for
// the tests to see which board an emulator plays.
#include <sys/utsname.h>

#include <cstdio>

int main() {
  struct utsname names = {};
  if (uname(&names) != 0) {
    return 1;
  }
  return std::puts(names.machine) < 0 ? 1 : 0;
}
