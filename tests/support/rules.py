"""Plays the real game in a child process with a frozen calendar clock, and knows enough of
its rules to say, for that clock, where the bombs lie and what every screen must show."""

import calendar
import collections
import contextlib
import ctypes
import os
import select
import signal
import subprocess
import tempfile
import time
import warnings

import web_page

TARGET = os.environ.get("MINEFIELD_TARGET", "linux")  # "linux", "windows" (Wine) or "web"
GAME = os.environ.get("MINEFIELD_GAME", "")
# What runs a game built for another processor here (qemu's user-mode emulator for the arm64
# build); empty for a native one.
EMULATOR = os.environ.get("MINEFIELD_EMULATOR", "").split()
WINE = "/usr/lib/wine/wine64"
WINE_ATTEMPTS = 3  # plays of one game under Wine, should Wine kill it as it ends

COLUMNS, ROWS = 15, 10
GOALS = {(14, 7), (14, 8), (14, 9)}
PROMPT = "How many bombs should there be?(10-55)\n"
MOVE_LINES = "Make a move\nW = forward, A = Left, S = Backward,D = Right\n"
WON = "You won! Congratulations.\n"
DIED = "You died! R.I.P\n"
EXIT_PROMPT = "Enter something to exit the program.\n"
STATUS_1337 = 1337 & 0xFF  # what a POSIX parent sees of main's 1337
STATUS_NO_INPUT = 1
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


def seconds(when):
    """The clock seed of a game started at `when` ('YYYY-MM-DD hh:mm:ss', UTC)."""
    return calendar.timegm(time.strptime(when, "%Y-%m-%d %H:%M:%S"))


def draws(when, count, target=TARGET):
    """The cells drawn, repeats included, by a game started at `when` making `count` draws."""
    rand = GENERATORS[target](seconds(when))
    cells = []
    for _ in range(count):
        column = rand.next() % 15 + 1  # the column is drawn first
        cells.append((column, rand.next() % 10 + 1))
    return cells


def layout(when, count, target=TARGET):
    """The bombs, in the order laid, of a game started at `when` making `count` draws."""
    bombs = []
    for cell in draws(when, count, target):
        if cell not in bombs:
            bombs.append(cell)
    return bombs


def find_clock(wanted, count, start="2026-03-01 12:00:00", of=layout):
    """The first second from `start` whose layout (or other `of`) for `count` draws has the
    property `wanted`."""
    first = seconds(start)
    for offset in range(200000):
        when = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(first + offset))
        bombs = of(when, count)
        if wanted(bombs):
            return when, bombs
    raise AssertionError("no such layout in the searched seconds")


def find_walk(count, end, wanted=lambda bombs, words: True, target=TARGET):
    """The first clock whose field of `count` draws lets the player walk from the start to a
    cell for which `end(bombs, cell)` holds, with `wanted(bombs, words)` true as well.
    Returns (clock, bombs, words)."""
    walks = {}

    def walkable(bombs):
        words = path(bombs, lambda cell: end(bombs, cell))
        walks[tuple(bombs)] = words
        return words is not None and wanted(bombs, words)
    when, bombs = find_clock(walkable, count, of=lambda w, n: layout(w, n, target))
    return when, bombs, walks[tuple(bombs)]


def onto_a_bomb(bombs, cell):
    return cell in bombs


def onto(goal):
    return lambda bombs, cell: cell == goal


def around(bombs, cell):
    x, y = cell
    return sum(1 for bx, by in bombs if abs(bx - x) <= 1 and abs(by - y) <= 1 and (bx, by) != cell)


STEPS = {"d": (1, 0), "a": (-1, 0), "w": (0, -1), "s": (0, 1)}


def step(cell, word):
    """The cell `word` moves the player to from `cell`, or None where it moves nothing: not a
    move at all, or a move off the board."""
    delta = STEPS.get(word.lower()) if len(word) == 1 else None
    if delta is None:
        return None
    nxt = (cell[0] + delta[0], cell[1] + delta[1])
    return nxt if 0 <= nxt[0] < COLUMNS and 0 <= nxt[1] < ROWS else None


def path(bombs, goal_test, through=lambda cell: True):
    """Words leading from the start cell to the first cell that passes `goal_test`, stepping
    only on cells without bombs that pass `through`; None when there is no such way."""
    start = (0, 0)
    came = {start: None}
    queue = collections.deque([start])
    while queue:
        cell = queue.popleft()
        if goal_test(cell):
            words = []
            while came[cell] is not None:
                cell, word = came[cell]
                words.append(word)
            return words[::-1]
        if cell in GOALS and cell != start:
            continue  # the game ends there
        for word, (dx, dy) in STEPS.items():
            nxt = (cell[0] + dx, cell[1] + dy)
            if 0 <= nxt[0] < COLUMNS and 0 <= nxt[1] < ROWS and nxt not in came:
                if nxt in bombs and not goal_test(nxt):
                    continue
                if not through(nxt) and not goal_test(nxt):
                    continue
                came[nxt] = (cell, word)
                queue.append(nxt)
    return None


def screen(visited, player, count):
    """One turn's screen: the board with the trail, the player and the goal letters, the count
    and the move prompt."""
    rows = []
    for y in range(ROWS):
        cells = []
        for x in range(COLUMNS):
            if (x, y) == player:
                cells.append("O")
            elif (x, y) in visited:
                cells.append("x")
            elif (x, y) in GOALS:
                cells.append("WIN"[y - 7])
            else:
                cells.append(" ")
        rows.append("|" + "|".join(cells) + "|\n")
    frame = "_" * 30 + "\n" + "-" * 31 + "\n"
    return frame + "".join(rows) + frame + f"Bombs around:{count}\n" + MOVE_LINES


def cue(path):
    """The line the cue-recording build of the game prints where it starts a cue."""
    return f"[cue {path} 0x20001]\n"


def replay(bombs, words):
    """Plays `words` on `bombs` by the rules. Returns (turns, outcome): each turn shown as
    (player, visited, word read at it), the last one's word None where the words ran out first;
    the outcome DIED, WON, or None where the words ran out."""
    turns, player, visited = [], (0, 0), set()
    for word in words:
        turns.append((player, frozenset(visited), word))
        nxt = step(player, word)
        if nxt is not None:
            visited.add(player)
            player = nxt
        if player in bombs:
            return turns, DIED
        if player in GOALS:
            return turns, WON
    turns.append((player, frozenset(visited), None))
    return turns, None


OUTCOME_CUES = {DIED: "Assets/death.wav", WON: "Assets/victory.wav"}


def expected_game(bombs, words, ends_with_exit_prompt=True, cues=False):
    """The whole transcript of a game on `bombs` where `words` are the command words read;
    with `cues`, as the cue-recording build prints it."""
    out = [PROMPT]
    turns, outcome = replay(bombs, words)
    for player, visited, word in turns:
        out.append(screen(visited, player, around(bombs, player)))
        if cues and word is not None and step(player, word) is None:
            out.append(cue("Assets/NO.wav"))
    if outcome is not None:
        out.append(outcome + (cue(OUTCOME_CUES[outcome]) if cues else ""))
        if ends_with_exit_prompt:
            out.append(EXIT_PROMPT)
    return "".join(out)


SAID_FIRST_PROMPT = "W forward, A left, S backward, D right, then Enter:\n"
SAID_PROMPT = "Your move:\n"
LONGEST_WORD_SAID = 5


def said_back(word):
    """A refused word as a spoken turn says it back: its first characters (a UTF-8 character
    kept whole), control bytes as "?"."""
    shown, characters = [], 0
    for c in word:
        if not 0x80 <= ord(c) <= 0xBF:  # every byte but a UTF-8 continuation starts a character
            characters += 1
            if characters > LONGEST_WORD_SAID:
                break
        shown.append("?" if ord(c) < 0x20 or ord(c) == 0x7F else c)
    return "".join(shown)


def said_turn(player, count, refused=None, first=False):
    """One turn of a console read aloud: why the word before moved nothing, if it did not, then
    the count, the place (from 1), the goals on the first turn, and the prompt."""
    why = ""
    if refused is not None:
        edge = len(refused) == 1 and refused.lower() in STEPS
        why = "Not moved: edge. " if edge else f"Not a move: {said_back(refused)}. "
    bombs = "1 bomb" if count == 1 else f"{count} bombs"
    goals = " Goals: column 15, rows 8 to 10." if first else ""
    return (f"{why}{bombs} around, row {player[1] + 1}, column {player[0] + 1}.{goals}\n"
            + (SAID_FIRST_PROMPT if first else SAID_PROMPT))


def expected_spoken_game(bombs, words):
    """The whole transcript of a game read aloud on `bombs` where `words` are the command words
    read: no board and no clear, one said line and a prompt a turn."""
    out = [PROMPT]
    turns, outcome = replay(bombs, words)
    refused = None
    for number, (player, _, word) in enumerate(turns):
        out.append(said_turn(player, around(bombs, player), refused, first=number == 0))
        refused = word if word is not None and step(player, word) is None else None
    if outcome is not None:
        out.append(outcome + EXIT_PROMPT)
    return "".join(out)


def play(stdin, when="2026-03-01 12:00:00", game=None, cwd=None, env=None, timeout=60,
         target=TARGET):
    """Runs the game with its clock frozen at `when` (UTC) and `stdin` as its whole input.
    Returns (stdout with line ends as on Linux, stderr, exit status)."""
    game = game or GAME
    full_env = dict(os.environ, **frozen_clock(when))
    full_env.update(env or {})
    if isinstance(stdin, str):
        stdin = stdin.encode("latin-1")
    if target == "linux":
        return run(stdin, command_for(game), cwd, full_env, timeout)
    if target == "web":  # the page finds its Assets where the game would find them in `cwd`
        with_assets = cwd is None or os.path.isdir(os.path.join(cwd, "Assets"))
        return web_page.play(stdin.decode("latin-1"), seconds(when) * 1000, with_assets)
    # Wine hangs on a frozen monotonic clock, and redoes its prefix when file times are faked.
    full_env.update(WINEDEBUG="-all", FAKETIME_DONT_FAKE_MONOTONIC="1", NO_FAKE_STAT="1")
    for attempt in range(1, WINE_ATTEMPTS + 1):
        text, err, status = run(stdin, [WINE, game], cwd, full_env, timeout)
        if status != -signal.SIGKILL or attempt == WINE_ATTEMPTS:
            break
        # Wine's server kills a process whose Unix side is still ending half a second after
        # it left the server; on a busy machine that can catch a game that had already ended.
        # A game that itself failed to end would be caught every time, not once.
        warnings.warn(f"Wine killed the game as it ended (play {attempt}); playing it again")
    return text.replace("\r\n", "\n"), err, status


def run(stdin, command, cwd, env, timeout):
    """Runs one process on `stdin`; returns (stdout, stderr, exit status)."""
    # Output goes to files, not pipes: a helper process of Wine's that outlives the game
    # must not keep the reader waiting.
    with tempfile.TemporaryFile() as given, tempfile.TemporaryFile() as out, \
            tempfile.TemporaryFile() as err:
        given.write(stdin)
        given.seek(0)
        process = subprocess.Popen(command, stdin=given, stdout=out, stderr=err, cwd=cwd,
                                   env=env)
        try:
            status = process.wait(timeout=timeout)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            forget_shared_clock(process.pid)
        out.seek(0)
        err.seek(0)
        return out.read().decode("latin-1"), err.read().decode("latin-1"), status


def forget_shared_clock(pid):
    """Removes the two shared objects libfaketime names after the first process it starts in.
    That process removes them as it ends, but a Wine game never does: the Wine loader replaces
    itself by another program, and the objects would pile up in /dev/shm."""
    for name in (f"faketime_shm_{pid}", f"sem.faketime_sem_{pid}"):
        with contextlib.suppress(FileNotFoundError):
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
