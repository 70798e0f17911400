"""Whole games of the real binary, with a frozen clock so the hidden field is known."""

import signal

import pytest

from rules import (DIED, EXIT_PROMPT, PROMPT, STATUS_1337, STATUS_NO_INPUT, TARGET, WHEN, WON,
                   around, draws, expected_game, find_clock, find_walk, layout, onto, onto_a_bomb,
                   screen)
from runners import PIPE_SIZE, play, play_to_a_reader_that_goes

# Played in every browser engine too, when the game is the web page's.
pytestmark = [pytest.mark.every_engine, pytest.mark.emulated]

START = screen(set(), (0, 0), 0)


def test_victory_along_a_safe_path(game_folder):
    when, bombs, words = find_walk(20, onto((14, 9)), lambda b, w: len(b) >= 15)
    out, err, status = play("20\n" + " ".join(words) + "\nbye\n", when, cwd=game_folder)
    assert (err, status) == ("", STATUS_1337)
    assert out == expected_game(bombs, words)
    assert out.endswith("Right\n" + WON + EXIT_PROMPT)  # no board after the winning step


def test_death_on_the_first_bomb_reached(game_folder):
    when, bombs, words = find_walk(30, onto_a_bomb)
    out, err, status = play("30\n" + "\n".join(words) + "\nbye\n", when, cwd=game_folder)
    assert (err, status) == ("", STATUS_1337)
    assert out == expected_game(bombs, words)
    assert out.endswith(screen_before_last(bombs, words) + DIED + EXIT_PROMPT)


def screen_before_last(bombs, words):
    """The last board shown: the step after it ends the game, and no board follows."""
    return expected_game(bombs, words[:-1], ends_with_exit_prompt=False)[-len(START):]


def test_bomb_on_a_goal_cell_kills(game_folder):
    when, bombs, words = find_walk(55, onto((14, 9)), lambda b, w: (14, 9) in b)
    out, err, status = play("55\n" + " ".join(words) + "\nbye\n", when, cwd=game_folder)
    assert (err, status) == ("", STATUS_1337)
    assert out == expected_game(bombs, words)
    assert out.endswith(DIED + EXIT_PROMPT) and WON not in out


def clock_whose_draw_hits_the_diagonal(number):
    """A clock whose draw `number` is the first to fall on the start cell's only possible
    neighbour: the first screen's count then tells whether that many draws were made."""
    when, _ = find_clock(lambda cells: cells[-1] == (1, 1) and (1, 1) not in cells[:-1],
                         number, of=draws)
    return when


@pytest.mark.parametrize("answer, draw, count", [
    ("0", 11, 0), ("-7", 11, 0), ("-99999999999", 11, 0), ("10", 11, 0), ("11", 11, 1),
    ("54", 55, 0), ("55", 55, 1), ("56", 55, 1),
    ("55", 56, 0), ("56", 56, 0), ("2147483647", 56, 0), ("99999999999", 56, 0),
])
def test_bomb_answer_is_moved_to_the_nearest_bound(game_folder, answer, draw, count):
    when = clock_whose_draw_hits_the_diagonal(draw)
    out, err, status = play(answer + "\n", when, cwd=game_folder)
    assert (out, err, status) == (PROMPT + screen(set(), (0, 0), count), "", STATUS_NO_INPUT)


@pytest.mark.parametrize("stdin, words", [
    ("12w\n", ["w"]),            # refused at the top edge: the same board again
    ("12d d\n", ["d", "d"]),
    ("12sS\ts\n", ["sS", "s"]),
])
def test_words_typed_after_the_number_are_the_first_commands(game_folder, stdin, words):
    when = WHEN
    bombs = layout(when, 12)  # row 0 never holds a bomb
    out, err, status = play(stdin, when, cwd=game_folder)
    assert (err, status) == ("", STATUS_NO_INPUT)
    assert out == expected_game(bombs, words)


def test_answer_that_is_no_number_means_fewest_bombs_and_becomes_a_command(game_folder):
    when = WHEN
    bombs = layout(when, 10)
    out, err, status = play("hello\n", when, cwd=game_folder)
    assert (err, status) == ("", STATUS_NO_INPUT)
    assert out == expected_game(bombs, ["hello"])
    assert out.count("|O| | |") == 2  # the word cost a turn and moved nothing


def test_words_left_after_the_outcome_answer_the_exit_prompt(game_folder):
    when, bombs, words = find_walk(10, onto((14, 7)))
    out, err, status = play("10 " + " ".join(words) + " one two three", when, cwd=game_folder)
    assert (err, status) == ("", STATUS_1337)
    assert out == expected_game(bombs, words)


def test_refused_words_cost_a_turn_each(game_folder):
    when = WHEN
    bombs = layout(when, 10)
    words = ["w", "a", "hello", "dd", "d1", "W", "A"]
    out, err, status = play("10\n" + " ".join(words) + "\n", when, cwd=game_folder)
    assert (err, status) == ("", STATUS_NO_INPUT)
    assert out == PROMPT + screen(set(), (0, 0), around(bombs, (0, 0))) * 8


@pytest.mark.parametrize("stdin, draws", [
    ("", None),                 # nothing at all: no board
    ("   \n\t ", None),         # only blanks
    ("-", None),                # a sign and then nothing
    ("12", 12),                 # the number, then nothing for the first turn
    ("12\n", 12),
    ("99999999999", 55),        # too large for an int, yet a number that was read
])
def test_end_of_input_stops_the_game_at_once(game_folder, stdin, draws):
    when, expected = WHEN, PROMPT
    if draws is not None:  # the first board's count of 1 tells that all the draws were made
        when = clock_whose_draw_hits_the_diagonal(draws)
        expected += screen(set(), (0, 0), 1)
    out, err, status = play(stdin, when, cwd=game_folder)
    assert (out, err, status) == (expected, "", STATUS_NO_INPUT)


def test_end_of_input_mid_game_stops_after_the_last_board(game_folder):
    when = WHEN
    bombs = layout(when, 10)  # row 0 never holds a bomb
    out, err, status = play("10 d", when, cwd=game_folder)
    assert (err, status) == ("", STATUS_NO_INPUT)
    assert out == expected_game(bombs, ["d"])


def test_end_of_input_at_the_exit_prompt_still_returns_1337(game_folder):
    when, bombs, words = find_walk(40, onto_a_bomb)
    out, err, status = play("40 " + " ".join(words), when, cwd=game_folder)
    assert (err, status) == ("", STATUS_1337)
    assert out == expected_game(bombs, words)


def test_first_screen_counts_only_the_diagonal_neighbour(game_folder):
    when, bombs = find_clock(lambda b: (1, 1) in b, count=20)
    out, _, _ = play("20\n", when, cwd=game_folder)
    assert out == PROMPT + screen(set(), (0, 0), 1)


# What ends a game whose reader has gone, as in `minefield | head -c 10`: on Linux the next
# write raises SIGPIPE, which ends the game at once, as it ends every filter there; Windows has
# no such signal, so the write is refused and the game plays on to its end, writing no more.
ENDED_BY_A_READER_GONE = {"linux": -signal.SIGPIPE, "windows": STATUS_1337}


@pytest.mark.skipif(TARGET == "web", reason="the page's output goes to the page, not a pipe")
def test_a_reader_that_has_gone_ends_the_game_or_lets_it_play_on(game_folder):
    when, _, walk = find_walk(20, onto_a_bomb)
    # Boards enough to fill the pipe several times, so that the game is still writing when its
    # reader goes.
    words = ["x"] * (4 * PIPE_SIZE // len(START)) + walk
    taken, err, status = play_to_a_reader_that_goes(
        "20 " + " ".join(words) + " bye", 10, when, cwd=game_folder)
    assert (taken, err, status) == (PROMPT[:10].encode(), "", ENDED_BY_A_READER_GONE[TARGET])


# The game takes no options: whatever its command line holds, even what other programs answer
# with their usage or version, it starts the same game and reads its answers from its input.
@pytest.mark.skipif(TARGET == "web", reason="a page is started with no command line")
@pytest.mark.parametrize("arguments", [
    ["--help"], ["--version"], ["-x"], ["/?"], ["-h", "--", "20"], [""],
])
def test_any_argument_is_ignored(game_folder, arguments):
    when, bombs, words = find_walk(20, onto_a_bomb)
    stdin = "20 " + " ".join(words) + " bye"
    out, err, status = play(stdin, when, cwd=game_folder, arguments=arguments)
    assert (err, status) == ("", STATUS_1337)
    assert out == expected_game(bombs, words)
