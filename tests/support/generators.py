"""The C libraries' random generators that the game's builds lay their bombs with, so that a
test knows, for a clock, where the bombs lie: glibc's for Linux, the Microsoft C runtime's for
Windows, musl's for the web page."""

import ctypes


class GlibcRand:
    """The Linux game's generator: this very C library's srand and rand."""

    def __init__(self, seed):
        self.libc = ctypes.CDLL("libc.so.6")
        self.libc.srand(ctypes.c_uint(seed))

    def next(self):
        return self.libc.rand()


class MsvcrtRand:
    """The Windows game's generator: the Microsoft C runtime's linear congruential rand."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF


class MuslRand:
    """The web page's generator: the rand of emscripten's C library, musl's."""

    def __init__(self, seed):
        self.state = (seed - 1) & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (6364136223846793005 * self.state + 1) & 0xFFFFFFFFFFFFFFFF
        return self.state >> 33


GENERATORS = {"linux": GlibcRand, "windows": MsvcrtRand, "web": MuslRand}
