"""Where the three cues start, read from the build of the game that prints each cue it starts."""

import os

import pytest

from rules import (DIED, EXIT_PROMPT, STATUS_1337, WHEN, WON, cue, expected_game, find_walk, layout,
                   onto, onto_a_bomb)
from runners import play

CUES = os.environ.get("MINEFIELD_CUES", "")
REFUSAL = cue("Assets/NO.wav")


@pytest.mark.parametrize("words, refusals", [
    (["w"], 1),                        # top edge
    (["a"], 1),                        # left edge
    (["s"] * 9 + ["s"], 1),            # bottom edge
    (["hello"], 1),                    # no command at all
    (["dd", "d1", "W", "A"], 4),       # non-words, then upper-case refusals at the edges
    (["S"], 0),                        # an upper-case step moves and is silent
    (["s", "w", "s", "S"], 0),
])
def test_one_refusal_cue_per_command_that_moved_nothing(game_folder, words, refusals):
    when = WHEN
    bombs = layout(when, 10)  # column 0 never holds a bomb: every step here is safe
    out, err, _ = play("10 " + " ".join(words) + "\n", when, game=CUES, cwd=game_folder)
    assert out == expected_game(bombs, words, cues=True)
    assert out.count(REFUSAL) == refusals
    assert err == ""


def test_refusal_at_the_right_edge(game_folder):
    when = WHEN
    bombs = layout(when, 10)  # row 0 never holds a bomb
    words = ["d"] * 14 + ["d", "D"]
    out, _, _ = play("10 " + " ".join(words), when, game=CUES, cwd=game_folder)
    assert out == expected_game(bombs, words, cues=True)
    assert out.count(REFUSAL) == 2


def test_death_cue_follows_its_line_and_precedes_the_exit_prompt(game_folder):
    when, bombs, words = find_walk(30, onto_a_bomb)
    out, _, status = play("30 " + " ".join(words) + " bye", when, game=CUES, cwd=game_folder)
    assert out == expected_game(bombs, words, cues=True)
    assert out.endswith(DIED + cue("Assets/death.wav") + EXIT_PROMPT)
    assert "victory" not in out
    assert status == STATUS_1337


def test_victory_cue_follows_its_line_and_precedes_the_exit_prompt(game_folder):
    when, bombs, walk = find_walk(20, onto((14, 8)))
    words = ["hello"] + walk
    out, _, status = play("20 " + " ".join(words) + " bye", when, game=CUES, cwd=game_folder)
    assert out == expected_game(bombs, words, cues=True)
    assert out.endswith(WON + cue("Assets/victory.wav") + EXIT_PROMPT)
    assert "death" not in out
    assert status == STATUS_1337
