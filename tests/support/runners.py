"""Ways of running the real game with its calendar clock frozen: a Linux binary (through its
emulator where it is another processor's), a Windows one under Wine, the web page in a browser;
a whole game at once, a word at a time, or slowly enough for a cue to sound."""

import contextlib
import fcntl
import os
import select
import signal
import subprocess
import tempfile
import time

import web_page
from rules import STATUS_NO_INPUT, TARGET, WHEN, seconds

GAME = os.environ.get("MINEFIELD_GAME", "")
# What runs a game built for another processor here (qemu's user-mode emulator for the arm64
# build); empty for a native one.
EMULATOR = os.environ.get("MINEFIELD_EMULATOR", "").split()
WINE = "/usr/lib/wine/wine64"
# Wine's own failure, and the one a game is played again for: its server kills a process with
# SIGKILL when its Unix side is still ending half a second after it left the server, which on a
# busy machine can catch a game that had already ended. A Windows program's own end, a crash
# included, reaches Linux as an exit status, never as that signal, and a game past its timeout
# raises here instead: any other failure, wrong output, crash or status, fails at once.
KILLED_BY_WINE = -signal.SIGKILL
WINE_REPLAYS = 2  # plays again of one game that Wine kills, at most
WINE_FAILURES = []  # each replay, for the run's summary (conftest.py shows them)
READ_TIMEOUT = 20  # seconds a test waits for a game's next words before it gives up

# The clock library of Debian's faketime, preloaded straight into the game. Its `faketime`
# wrapper is not used: it names a semaphore after its own pid, leaves it behind when it is
# killed, and then refuses to start ("sem_open: File exists") once that pid comes round again.
FAKETIME_LIBRARY = "/usr/$LIB/faketime/libfaketime.so.1"  # $LIB is the loader's, not the shell's


def command_for(game):
    """The command that starts the Linux `game` here, through the emulator if it needs one."""
    return [*EMULATOR, str(game)]


def frozen_clock(when):
    """The environment that stops the game's calendar clock at `when` (UTC)."""
    preload = " ".join(filter(None, [os.environ.get("LD_PRELOAD"), FAKETIME_LIBRARY]))
    return {"FAKETIME": when, "LD_PRELOAD": preload, "TZ": "UTC"}


def started(game, when, env, target, arguments=()):
    """The command and environment that start the Linux or Windows `game` with its clock
    frozen at `when` (UTC), `env` added and `arguments` on its command line."""
    full_env = dict(os.environ, **frozen_clock(when))
    full_env.update(env or {})
    if target == "linux":
        return [*command_for(game), *arguments], full_env
    # Wine hangs on a frozen monotonic clock, and redoes its prefix when file times are faked.
    full_env.update(WINEDEBUG="-all", FAKETIME_DONT_FAKE_MONOTONIC="1", NO_FAKE_STAT="1")
    return [WINE, game, *arguments], full_env


def play(stdin, when=WHEN, game=None, cwd=None, env=None, timeout=60,
         target=TARGET, arguments=()):
    """Runs the game with its clock frozen at `when` (UTC), `stdin` as its whole input and
    `arguments` on its command line (a page has none). Returns (stdout with line ends as on
    Linux, stderr, exit status)."""
    if isinstance(stdin, str):
        stdin = stdin.encode("latin-1")
    if target == "web":  # the page finds its Assets where the game would find them in `cwd`
        assert not arguments, "a page has no command line"
        with_assets = cwd is None or os.path.isdir(os.path.join(cwd, "Assets"))
        return web_page.play(stdin.decode("latin-1"), seconds(when) * 1000, with_assets)
    command, full_env = started(game or GAME, when, env, target, arguments)
    text, err, status = run(stdin, command, cwd, full_env, timeout)
    if target == "linux":
        return text, err, status
    for replay in range(1, WINE_REPLAYS + 1):
        if status != KILLED_BY_WINE:
            break
        WINE_FAILURES.append(f"{current_test()}: Wine's server killed the game as it ended "
                             f"(SIGKILL); played again, replay {replay} of {WINE_REPLAYS}")
        killed = text, err
        text, err, status = run(stdin, command, cwd, full_env, timeout)
        # Wine kills a game only once it has ended on the Windows side, its output all written:
        # a killed game that wrote other words than its replay was not killed as it ended.
        assert killed == (text, err), "the game Wine killed wrote other output than its replay"
    return text.replace("\r\n", "\n"), err, status


def current_test():
    """The test running now, as pytest names it."""
    return os.environ.get("PYTEST_CURRENT_TEST", "outside a test").rsplit(" (", 1)[0]


def run(stdin, command, cwd, env, timeout):
    """Runs one process on `stdin`; returns (stdout, stderr, exit status)."""
    # Output goes to files, not pipes: a helper process of Wine's that outlives the game
    # must not keep the reader waiting.
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        with running(stdin, command, cwd, env, out, err) as process:
            status = process.wait(timeout=timeout)
        out.seek(0)
        err.seek(0)
        return out.read().decode("latin-1"), err.read().decode("latin-1"), status


@contextlib.contextmanager
def running(stdin, command, cwd, env, stdout, stderr):
    """The process of `command` with the bytes `stdin` as its whole input, read from a file; killed
    if it still runs when the block ends, and its shared clock forgotten."""
    with tempfile.TemporaryFile() as given:
        given.write(stdin)
        given.seek(0)
        process = subprocess.Popen(command, stdin=given, stdout=stdout, stderr=stderr, cwd=cwd,
                                   env=env)
        try:
            yield process
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            forget_shared_clock(process.pid)


PIPE_SIZE = 4096  # the least a pipe holds: a page, filled by a few of the game's turns


def play_to_a_reader_that_goes(stdin, first, when=WHEN, cwd=None, timeout=60, target=TARGET):
    """Runs the game with `stdin` as its whole input, its output into a pipe whose reader takes
    the `first` bytes and then closes it. Returns (those bytes, stderr, exit status)."""
    command, env = started(GAME, when, None, target)
    reader, writer = os.pipe()
    fcntl.fcntl(writer, fcntl.F_SETPIPE_SZ, PIPE_SIZE)
    with tempfile.TemporaryFile() as err:
        with running(stdin.encode("latin-1"), command, cwd, env, writer, err) as process:
            os.close(writer)
            taken = b""
            with os.fdopen(reader, "rb", buffering=0) as pipe:
                while len(taken) < first and select.select([pipe], [], [], timeout)[0]:
                    chunk = pipe.read(first - len(taken))
                    if not chunk:
                        break
                    taken += chunk
            status = process.wait(timeout=timeout)
        err.seek(0)
        return taken, err.read().decode("latin-1"), status


def forget_shared_clock(pid):
    """Removes the two shared objects libfaketime names after the first process it starts in.
    That process removes them as it ends, but a Wine game never does: the Wine loader replaces
    itself by another program, and the objects would pile up in /dev/shm. One this user may not
    remove is not the game's: another user's process of the same number left it."""
    for name in (f"faketime_shm_{pid}", f"sem.faketime_sem_{pid}"):
        with contextlib.suppress(FileNotFoundError, PermissionError):
            os.remove(os.path.join("/dev/shm", name))


class Game:
    """A game typed to a word at a time: every read of its output waits at most READ_TIMEOUT
    seconds, so a game that stops answering fails the test instead of holding it up."""

    def __init__(self, folder, env, command=None):
        self.process = subprocess.Popen(command or command_for(GAME), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        cwd=folder, env=dict(os.environ, **env))
        self.out = b""

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()

    def type(self, text):
        self.process.stdin.write(text.encode("latin-1"))
        self.process.stdin.flush()

    def read_until(self, ending, timeout=READ_TIMEOUT):
        """Reads until the output so far ends with `ending`; returns it and starts afresh."""
        deadline = time.monotonic() + timeout
        fd = self.process.stdout.fileno()
        while not self.out.endswith(ending.encode("latin-1")):
            left = deadline - time.monotonic()
            assert left > 0 and select.select([fd], [], [], left)[0], \
                f"no {ending!r} within {timeout} s; the game printed {self.out[-400:]!r}"
            chunk = os.read(fd, 65536)
            assert chunk, f"the game ended before {ending!r}; it printed {self.out[-400:]!r}"
            self.out += chunk
        text, self.out = self.out.decode("latin-1"), b""
        return text

    def end(self, timeout=30):
        """Closes the input; returns (exit status, standard error) once the game has ended."""
        self.process.stdin.close()
        try:
            status = self.process.wait(timeout=timeout)
        finally:
            self.kill()
        return status, self.process.stderr.read()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


# How long a game is kept open for its cue to sound: an emulated game takes seconds to load
# its sound libraries at the first cue.
HOLD = 3.0 if EMULATOR else 0.8


def play_slowly(words, folder, env, hold=HOLD, command=None, until_heard=None):
    """Types the words, then keeps the input open a while so a cue has time to sound; returns
    what the game wrote to standard error. Given a sound server as `until_heard`, the wait
    starts once that server hears something (a busy machine can start a game, and above all
    Wine, later than any fixed wait), or after 30 seconds at most."""
    return play_held(words, folder, env, hold, command, until_heard)[0]


def seconds_until_heard(words, folder, server, command=None):
    """Plays the words as `play_slowly` does until `server` hears the game: the seconds from the
    game's start until then. How long a game that stays silent is held open, so that it is held
    as long as its heard twin needed to sound."""
    err, heard_after = play_held(words, folder, server.env(), HOLD, command, server)
    assert (err, heard_after is not None) == (b"", True), "the game was not heard"
    return heard_after


def play_held(words, folder, env, hold, command, until_heard):
    """`play_slowly`, which also returns the seconds from the game's start until `until_heard`
    heard it (None where it was not heard, or not listened for)."""
    # Standard error goes to a file, not a pipe: a service a Windows game makes Wine start
    # outlives the game and would keep a pipe open for ever.
    heard_after = None
    with tempfile.TemporaryFile() as err:
        started_at = time.monotonic()
        game = subprocess.Popen(command or command_for(GAME), stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=err, cwd=folder,
                                env=dict(os.environ, **env))
        game.stdin.write(words.encode())
        game.stdin.flush()
        if until_heard:
            deadline = started_at + 30
            while until_heard.sound_so_far() == 0 and time.monotonic() < deadline:
                time.sleep(0.02)
            if until_heard.sound_so_far() > 0:
                heard_after = time.monotonic() - started_at
        time.sleep(hold)
        game.stdin.close()
        assert game.wait(timeout=30) == STATUS_NO_INPUT
        err.seek(0)
        return err.read(), heard_after


def make_wine_prefix(prefix):
    """Makes a Wine prefix at `prefix`, ready for games: filled in, with sound through a
    PulseAudio server only, and no menu entries of the host's made for its shortcuts. Returns
    the environment variables that choose it."""
    chosen = {"WINEPREFIX": str(prefix), "WINEDEBUG": "-all",
              "WINEDLLOVERRIDES": "winemenubuilder.exe=d"}
    env = dict(os.environ, **chosen)

    def wine_must(*command):
        # Read from files, which a service Wine starts on the way cannot hold open.
        _, err, status = run(b"", [WINE, *command], None, env, 300)
        assert status == 0, f"wine {' '.join(command)}: {err[-2000:]}"
    wine_must("wineboot", "--init")
    # wineboot can return while the new prefix is still being filled in (its programs, reg.exe
    # among them, not yet there): wait for the server to end before the next Wine program.
    subprocess.run(["wineserver", "-w"], env=env, check=True, timeout=300)
    # Sound through a PulseAudio server only: without one Wine stays silent, where its ALSA
    # driver would report the missing sound card on the game's standard error.
    wine_must("reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Audio", "/t", "REG_SZ", "/d",
              "pulse", "/f")
    subprocess.run(["wineserver", "-w"], env=env, check=True, timeout=300)
    return chosen


@contextlib.contextmanager
def wine_server(env):
    """A wineserver for the Wine prefix `env` chooses, kept alive (on the real clock) while the
    block runs, so that the games in it do not each start and stop one."""
    server = subprocess.Popen(["wineserver", "-f", "-p"], env=env)
    try:
        yield
    finally:
        subprocess.run(["wineserver", "-k"], env=env, timeout=60)
        server.wait(timeout=60)
