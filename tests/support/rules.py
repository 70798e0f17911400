"""The tests' own model of the game's rules: where the bombs of a clock lie, walks across the
field, and the whole transcript a game must print, drawn or read aloud."""

import calendar
import collections
import os
import time

from generators import GENERATORS

TARGET = os.environ.get("MINEFIELD_TARGET", "linux")  # "linux", "windows" (Wine) or "web"
WHEN = "2026-03-01 12:00:00"  # the frozen clock of most games (UTC)

COLUMNS, ROWS = 15, 10
GOALS = {(14, 7), (14, 8), (14, 9)}
PROMPT = "How many bombs should there be?(10-55)\n"
MOVE_LINES = "Make a move\nW = forward, A = Left, S = Backward,D = Right\n"
WON = "You won! Congratulations.\n"
DIED = "You died! R.I.P\n"
EXIT_PROMPT = "Enter something to exit the program.\n"
CLEAR = "\x1b[H\x1b[2J"  # home and erase: what the game writes between screens to a terminal
STATUS_1337 = 1337 & 0xFF  # what a POSIX parent sees of main's 1337
STATUS_NO_INPUT = 1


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


def find_clock(wanted, count, start=WHEN, of=layout):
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
