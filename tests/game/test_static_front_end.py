"""The static game's own front end (the 32-bit ARM one, which can open no library): the screen
cleared by home and erase on a terminal alone, and the cues played by the system's aplay, started
with a fixed argument list, its output never on the game's, never waited for, and reaped."""

import contextlib
import os
import shutil
import signal
import time

import pytest

from rules import (MOVE_LINES, STATUS_1337, STATUS_NO_INPUT, WHEN, expected_game, find_walk,
                   onto_a_bomb)
from runners import Game, command_for, frozen_clock, play
# The screen cleared on a terminal alone, as the other Linux builds' test has it.
from test_terminal import test_the_screen_is_cleared_only_on_a_terminal_that_can_be  # noqa: F401


@pytest.fixture
def players(tmp_path):
    """Gives the environment whose PATH holds only the emulator and an `aplay` running the sh
    `script` (none where it is None), which notes its process in a file; every such player
    still running at the end is ended, by its id."""
    folder = tmp_path / "players"
    folder.mkdir()
    pids = tmp_path / "players.pids"
    emulator = command_for("game")[:-1]
    if emulator:  # found before PATH changes
        (folder / emulator[0]).symlink_to(shutil.which(emulator[0]))

    def with_player(script):
        if script is not None:
            (folder / "aplay").write_text(f"#!/bin/sh\necho $$ >>{pids}\n{script}")
            (folder / "aplay").chmod(0o755)
        return {"PATH": str(folder)}
    with_player.pids = pids  # one line for each player started
    yield with_player
    for pid in pids.read_text().split() if pids.exists() else []:
        with contextlib.suppress(ProcessLookupError):
            os.kill(int(pid), signal.SIGKILL)


def test_aplay_gets_a_fixed_argument_list_and_its_output_reaches_nothing(tmp_path, players,
                                                                          folder_with_assets):
    # A player that talks on every stream it has, and says how it was started.
    told = tmp_path / "told"
    env = players(f'echo "$#:$*" >>{told}\necho noise\necho noise >&2\n/bin/cat\n')
    when, bombs, walk = find_walk(15, onto_a_bomb)
    words = ["hello", "w"] + walk
    result = play("15 " + " ".join(words) + " bye", when, cwd=folder_with_assets, env=env)
    assert result == (expected_game(bombs, words), "", STATUS_1337)
    # The death's player, which no later cue cuts off, starts even as the game ends; a refusal's
    # may be cut off by the next cue before it can say anything.
    refusal, death = "3:--quiet -- Assets/NO.wav", "3:--quiet -- Assets/death.wav"
    deadline = time.monotonic() + 20
    while death not in (told.read_text() if told.exists() else "") and \
            time.monotonic() < deadline:
        time.sleep(0.05)
    lines = told.read_text().splitlines() if told.exists() else []
    assert lines and lines[-1] == death and set(lines[:-1]) <= {refusal}, \
        (lines, players.pids.read_text() if players.pids.exists() else "no player started")


@pytest.mark.parametrize("script", [
    None,                 # no aplay on the PATH at all
    "exit 1\n",           # one that fails at once, as without a sound device
])
def test_without_a_player_the_game_reads_exactly_as_without_assets(players, folder_with_assets,
                                                                     game_folder, script):
    when, bombs, walk = find_walk(25, onto_a_bomb)
    words = ["hello", "w", "a"] + walk
    stdin = "25 " + " ".join(words) + " bye\n"
    env = players(script)
    games = [play(stdin, when, cwd=folder, env=env) for folder in (folder_with_assets, game_folder)]
    assert games[0] == games[1] == (expected_game(bombs, words), "", STATUS_1337)


def children(pid):
    """The states of the processes whose parent is `pid` ('Z' for one ended and not reaped)."""
    states = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except (FileNotFoundError, ProcessLookupError):
                continue
            if int(fields[1]) == pid:
                states.append(fields[0])
    return states


def test_players_are_reaped_and_cut_off_by_the_next_cue(players, folder_with_assets):
    # Each player sounds for a while; refusal after refusal, the game cuts off the last one and
    # reaps every one that has ended, so at most the one sounding and one just cut off are left.
    env = players("exec /bin/sleep 60\n")
    with Game(folder_with_assets, dict(frozen_clock(WHEN), **env)) as game:
        game.type("10\n")
        game.read_until(MOVE_LINES)
        for _ in range(30):
            game.type("hello\n")
            game.read_until(MOVE_LINES)
            # The refusal's player sounds; the one it cut off takes a moment to end, and the next
            # cue reaps it only once it has. Waited for, so that what is left does not depend on
            # the machine's load.
            deadline = time.monotonic() + 20
            while len(alive := [s for s in children(game.process.pid) if s != "Z"]) != 1 \
                    and time.monotonic() < deadline:
                time.sleep(0.01)
            assert len(alive) == 1, f"not one player sounding after a refusal: {alive}"
        left = children(game.process.pid)
        assert game.end() == (STATUS_NO_INPUT, b"")
    assert len(left) <= 2 and left.count("Z") <= 1, left


def test_death_ends_the_game_while_its_cue_still_sounds(players, folder_with_assets):
    # A player that takes a minute: the game ends as soon as the exit prompt is answered.
    env = players("exec /bin/sleep 60\n")
    when, bombs, walk = find_walk(15, onto_a_bomb)
    started = time.monotonic()
    result = play("15 " + " ".join(walk) + " bye", when, cwd=folder_with_assets, env=env)
    assert result == (expected_game(bombs, walk), "", STATUS_1337)
    assert time.monotonic() - started < 30
