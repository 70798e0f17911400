// The Linux front end opens its libraries (terminfo, SDL2_mixer, ALSA) at their first use rather
// than linking them: each function it needs is found in the opened library by name.
#pragma once

#include <dlfcn.h>

// `function` set to the function `name` of `library`, as its own type; false where it has none.
template <typename Function>
bool lookUp(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}
