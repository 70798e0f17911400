"""Input no player means to type: every kind gets the same plain, defined game."""

import subprocess

import pytest

from rules import (STATUS_1337, STATUS_NO_INPUT, TARGET, WHEN, expected_game, find_walk, layout,
                   onto, onto_a_bomb)
from runners import GAME, play, started

pytestmark = pytest.mark.emulated  # played under the emulator too

WHITESPACE = " \t\n\v\f\r"  # what separates words: C's isspace
# Windows reads standard input in text mode, as every Windows console program does: Ctrl+Z
# (0x1A) ends the input there; elsewhere it is a byte like any other, part of a word.
CTRL_Z_ENDS_INPUT = TARGET == "windows"
# Refused words in a long game: thousands, but a twentieth under Wine, where every turn starts the
# command interpreter to clear the console (about 80 ms a turn here).
LONG_GAME = 150 if TARGET == "windows" else 3000


@pytest.mark.parametrize("stdin, words", [
    pytest.param("10 " + "d" * 1_000_000 + " s", ["d" * 1_000_000, "s"], id="megabyte word"),
    pytest.param("10 \0 d\0 \0s s", ["\0", "d\0", "\0s", "s"], id="NUL bytes"),
    pytest.param("10 \x01 \x1b[2J \x7f \x1a s",
                 ["\x01", "\x1b[2J", "\x7f"] + ([] if CTRL_Z_ENDS_INPUT else ["\x1a", "s"]),
                 id="control bytes",
                 marks=pytest.mark.skipif(TARGET == "web", reason="the page's typing, as a "
                                          "terminal's line mode does, takes DEL as Backspace")),
    pytest.param("10" + WHITESPACE + "s" + WHITESPACE + "S\v\fs", ["s", "S", "s"],
                 id="every blank separates"),
    pytest.param("10 \xff \xc4 \xe4 \xd3 s\xa0", ["\xff", "\xc4", "\xe4", "\xd3", "s\xa0"],
                 id="bytes beyond ASCII"),
])
def test_odd_words_cost_a_turn_and_move_nothing(game_folder, stdin, words):
    bombs = layout(WHEN, 10)  # column 0 holds no bomb: the steps down are safe
    out, err, status = play(stdin, WHEN, cwd=game_folder)
    assert (err, status) == ("", STATUS_NO_INPUT)
    assert out == expected_game(bombs, words)


@pytest.mark.parametrize("answer, draws", [
    pytest.param("1" * 1_000_000, 55, id="megabyte of digits"),
    pytest.param("-" + "9" * 100_000, 10, id="far below the smallest int"),
    pytest.param("+12", 12, id="plus sign"),
    pytest.param("0" * 20 + "42", 42, id="leading zeros"),
    # Read in many pieces: the sign must still count when the digits arrive.
    pytest.param("-" + "0" * 100_000 + "42", 10, id="sign far before the digits"),
])
def test_odd_bomb_answers_are_bounded(game_folder, answer, draws):
    out, err, status = play(answer + "\n", WHEN, cwd=game_folder)
    bombs = layout(WHEN, draws)
    assert (out, err, status) == (expected_game(bombs, []), "", STATUS_NO_INPUT)


@pytest.mark.parametrize("answer, first_word", [
    ("\0", "\0"), ("--5", "-5"), ("+-3", "-3"), ("0x1F", "x1F"), ("1e9", "e9"), ("\xff", "\xff"),
])
def test_what_is_not_a_number_is_the_first_command(game_folder, answer, first_word):
    # The answer is read as far as it can be a number; the rest is the first command word,
    # which moves nothing, so a second board follows and the input ends.
    out, err, status = play(answer + "\n", WHEN, cwd=game_folder)
    assert (err, status) == ("", STATUS_NO_INPUT)
    assert out == expected_game(layout(WHEN, 10), [first_word])


def test_thousands_of_refused_words_end_with_the_input(game_folder):
    bombs = layout(WHEN, 10)
    words = ["a", "w", "nope"] * (LONG_GAME * 2 // 3)
    out, err, status = play("10 " + " ".join(words), WHEN, cwd=game_folder)
    assert (err, status) == ("", STATUS_NO_INPUT)
    assert out == expected_game(bombs, words)


def test_a_game_won_after_thousands_of_refusals_still_ends_normally(game_folder):
    when, bombs, walk = find_walk(10, onto((14, 9)))
    words = ["x"] * LONG_GAME + walk
    out, err, status = play("10 " + " ".join(words) + " bye", when, cwd=game_folder)
    assert (err, status) == ("", STATUS_1337)
    assert out == expected_game(bombs, words)


def test_lines_ended_by_cr_lf_play_as_lines_ended_by_lf(game_folder):
    # As a Windows console or a file written on Windows hands them over.
    when, bombs, walk = find_walk(12, onto_a_bomb)
    words = ["hello", "W"] + walk
    by_lf = play("12\n" + "\n".join(words) + "\nbye\n", when, cwd=game_folder)
    by_cr_lf = play("12\r\n" + "\r\n".join(words) + "\r\nbye\r\n", when, cwd=game_folder)
    assert by_cr_lf == by_lf == (expected_game(bombs, words), "", STATUS_1337)


@pytest.mark.parametrize("stdin, after_ctrl_z", [
    ("10 hello \x1a s s", ["\x1a", "s", "s"]),
    ("10 hello\r\n\x1a\r\ns\r\n", ["\x1a", "s"]),  # as a Windows console's Ctrl+Z, Enter
])
def test_ctrl_z_ends_the_input_on_windows_alone(game_folder, stdin, after_ctrl_z):
    # Elsewhere Ctrl+Z is a refused word, and the words after it are played.
    words = ["hello"] + ([] if CTRL_Z_ENDS_INPUT else after_ctrl_z)
    out, err, status = play(stdin, WHEN, cwd=game_folder)
    assert (out, err, status) == (expected_game(layout(WHEN, 10), words), "", STATUS_NO_INPUT)


@pytest.mark.skipif(TARGET == "web", reason="a page's screen is never full")
def test_output_that_cannot_be_written_stops_nothing_and_never_hangs(game_folder):
    """A full disk refuses every line: the game plays on to its end all the same."""
    when, bombs, words = find_walk(40, onto_a_bomb)
    command, env = started(GAME, when, None, TARGET)
    with open("/dev/full", "wb") as full:
        done = subprocess.run(command, input=("40 " + " ".join(words) + " bye").encode(),
                              stdout=full, stderr=subprocess.PIPE, cwd=game_folder, timeout=60,
                              env=env)
    assert (done.stderr, done.returncode) == (b"", STATUS_1337)
