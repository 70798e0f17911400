"""Whole games for a player whose screen reader reads the console: asked for by ACCESSIBLE, or on
Windows by the system's screen reader flag. Each turn is one said line and a prompt, in place of
the board, and nothing clears the console."""

import os
import pty
import re
import select
import subprocess
import termios
import time

import pytest

from rules import (DIED, PROMPT, STATUS_1337, STATUS_NO_INPUT, TARGET, WHEN, expected_game,
                   expected_spoken_game, find_walk, layout, onto, onto_a_bomb, replay)
from runners import (WINE, command_for, frozen_clock, make_wine_prefix, play,
                     wine_server)

pytestmark = [pytest.mark.emulated,
              pytest.mark.skipif(TARGET == "web", reason="the page draws every screen")]

READ_ALOUD = {"ACCESSIBLE": "1"}


def test_victory_with_refused_words_and_edges_on_the_way(game_folder):
    when, bombs, path = find_walk(20, onto((14, 9)), lambda b, w: len(b) >= 15)
    words = ["w", "a", "hello", *path[:2], "Q", *path[2:]]
    out, err, status = play("20\n" + " ".join(words) + "\nbye\n", when, cwd=game_folder,
                            env=READ_ALOUD)
    assert (err, status) == ("", STATUS_1337)
    assert out == expected_spoken_game(bombs, words)
    assert "Not moved: edge. " in out and "Not a move: hello. " in out
    assert out.endswith("Your move:\nYou won! Congratulations.\n"
                        "Enter something to exit the program.\n")


def test_death_on_a_bomb(game_folder):
    when, bombs, words = find_walk(40, onto_a_bomb, lambda b, w: len(w) >= 3)
    out, err, status = play("40\n" + "\n".join(words) + "\nbye\n", when, cwd=game_folder,
                            env=READ_ALOUD)
    assert (err, status) == ("", STATUS_1337)
    assert out == expected_spoken_game(bombs, words)
    assert DIED in out


@pytest.mark.parametrize("stdin, words", [
    pytest.param("10 d s d\n", ["d", "s", "d"], id="pending words, each turn its own line"),
    pytest.param("10d\n", ["d"], id="a word right after the number"),
    pytest.param("10 " + "x" * 1_000_000 + " \x1b[2J\a s", ["x" * 1_000_000, "\x1b[2J\a", "s"],
                 id="a megabyte word and control bytes said short"),
    pytest.param("10 \xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9 \xff S",
                 ["\xc3\xa9" * 6, "\xff", "S"], id="bytes beyond ASCII"),
    pytest.param("10", [], id="end of input at the first turn"),
])
def test_end_of_input_stops_after_the_last_said_turn(game_folder, stdin, words):
    bombs = layout(WHEN, 10)  # row 0 and column 0 hold no bomb
    out, err, status = play(stdin, WHEN, cwd=game_folder, env=READ_ALOUD)
    assert (err, status) == ("", STATUS_NO_INPUT)
    assert out == expected_spoken_game(bombs, words)


@pytest.mark.parametrize("value, read_aloud", [
    ("1", True), ("yes", True), ("true", True), ("0", False), ("", False),
])
def test_accessible_is_on_for_any_value_but_empty_or_0(game_folder, value, read_aloud):
    bombs = layout(WHEN, 10)
    out, err, status = play("10 d a\n", WHEN, cwd=game_folder, env={"ACCESSIBLE": value})
    expected = expected_spoken_game if read_aloud else expected_game
    assert (out, err, status) == (expected(bombs, ["d", "a"]), "", STATUS_NO_INPUT)


def said_turns(out):
    """Each turn of a game read aloud as written: its said line and its prompt."""
    lines = out.removeprefix(PROMPT).splitlines(keepends=True)[:-2]  # less outcome and exit
    return [lines[i] + lines[i + 1] for i in range(0, len(lines), 2)]


def test_each_turn_is_short_with_the_count_near_the_start(game_folder):
    when, bombs, path = find_walk(30, onto((14, 7)), lambda b, w: len(w) >= 20)
    words = ["w", "helloworld", *path]
    out, _, _ = play("30 " + " ".join(words) + " bye", when, cwd=game_folder, env=READ_ALOUD)
    turns = said_turns(out)
    assert len(turns) == len(replay(bombs, words)[0])
    assert max(len(turn) for turn in turns) < 120
    assert max(count_at(turn) for turn in turns) < 20  # the count within the first 20


def count_at(turn):
    """Where the count stands in a said turn, from 0."""
    return re.search(r"\d+ bombs? around", turn).start()


@pytest.mark.skipif(TARGET != "linux", reason="a terminal of the game's own machine")
def test_no_clear_is_written_to_a_terminal(game_folder):
    """In a terminal the game would clear between screens; read aloud it writes none at all."""
    bombs = layout(WHEN, 10)
    env = dict(os.environ, TERM="xterm-256color", **READ_ALOUD, **frozen_clock(WHEN))
    controller, terminal = pty.openpty()
    # Without the terminal's echo of the typed line, which would land wherever the game had got
    # to by then, what is shown is the game's alone.
    attributes = termios.tcgetattr(terminal)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(terminal, termios.TCSANOW, attributes)
    process = subprocess.Popen(command_for(os.environ["MINEFIELD_GAME"]), stdin=terminal,
                               stdout=terminal, stderr=subprocess.PIPE, cwd=game_folder, env=env)
    os.close(terminal)
    os.write(controller, b"10 d s\n")
    expected = expected_spoken_game(bombs, ["d", "s"])
    out, shown, deadline = b"", "", time.monotonic() + 20
    while shown != expected and len(shown) <= len(expected) and time.monotonic() < deadline:
        if select.select([controller], [], [], 1)[0]:
            out += os.read(controller, 65536)
            shown = out.decode("latin-1").replace("\r\n", "\n")
    process.kill()
    process.wait()
    os.close(controller)
    assert "\x1b" not in shown
    assert shown == expected


@pytest.fixture(scope="module")
def screen_reader_prefix(tmp_path_factory):
    """A Wine prefix of this module's own whose system screen reader flag is on, as NVDA and
    JAWS set it, with its own server kept alive while the games run."""
    prefix = tmp_path_factory.mktemp("wine-screen-reader")
    chosen = make_wine_prefix(prefix)
    env = dict(os.environ, **chosen)
    flag = [WINE, "reg", "add", r"HKCU\Control Panel\Accessibility\Blind Access", "/v", "On",
            "/t", "REG_SZ", "/d", "1", "/f"]
    subprocess.run(flag, env=env, check=True, timeout=300, capture_output=True)
    subprocess.run(["wineserver", "-w"], env=env, check=True, timeout=300)
    with wine_server(env):
        yield chosen


# The flag outlives a program that set it and crashed: a sighted player is told why the board is
# gone, and how to get it back.
FLAG_NOTICE = ("Turns are said in words, as Windows reports a screen reader; set ACCESSIBLE=0 to "
               "see the board.\n")


@pytest.mark.skipif(TARGET != "windows", reason="only Windows keeps a screen reader flag")
@pytest.mark.parametrize("accessible, read_aloud, notice", [
    pytest.param(None, True, FLAG_NOTICE, id="flag alone: read aloud, and told why"),
    pytest.param("0", False, "", id="ACCESSIBLE=0: the board"),
    pytest.param("1", True, "", id="ACCESSIBLE=1: read aloud, as asked"),
])
def test_windows_screen_reader_flag_asks_unless_accessible_is_0(
        screen_reader_prefix, game_folder, accessible, read_aloud, notice):
    when, bombs, words = find_walk(20, onto((14, 8)))
    words = ["a", *words]
    env = dict(screen_reader_prefix)
    if accessible is not None:
        env["ACCESSIBLE"] = accessible
    out, err, status = play("20 " + " ".join(words) + " bye", when, cwd=game_folder, env=env)
    expected = expected_spoken_game if read_aloud else expected_game
    assert (out, err, status) == (notice + expected(bombs, words), "", STATUS_1337)
