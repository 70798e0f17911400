"""The cues through a real sound server, and the game's silence where there is none."""

import os
import subprocess
import time

import pytest

from minefield import (EXIT_PROMPT, GAME, STATUS_1337, STATUS_NO_INPUT, expected_game, find_walk,
                       frozen_clock, layout, onto_a_bomb, play)


def play_slowly(words, folder, env, hold=0.8, command=(GAME,)):
    """Types the words, then keeps the input open a while so a cue has time to sound."""
    game = subprocess.Popen(list(command), stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, cwd=folder, env=dict(os.environ, **env))
    game.stdin.write(words.encode())
    game.stdin.flush()
    time.sleep(hold)
    game.stdin.close()
    assert game.wait(timeout=30) == STATUS_NO_INPUT
    return game.stderr.read()


def test_a_refused_word_is_heard(sound_server, folder_with_assets):
    assert play_slowly("10 hello\n", folder_with_assets, sound_server.env()) == b""
    time.sleep(0.3)
    # The buzz lasts about a fifth of a second: 44100 frames of 4 bytes a second.
    assert sound_server.sound_so_far() > 44100 * 4 // 10


def test_a_game_of_steps_only_is_silent(sound_server, folder_with_assets):
    assert play_slowly("10 s s s S s\n", folder_with_assets, sound_server.env()) == b""
    time.sleep(0.3)
    assert sound_server.sound_so_far() == 0


def seconds_to_exit_after_death(folder, server, sounding):
    """Plays a game into a bomb, answers the exit prompt (while the death cue sounds, if it
    is `sounding`) and returns how long the game took to end after that last word."""
    when, bombs, words = find_walk(40, onto_a_bomb)
    env = dict(os.environ, **frozen_clock(when), **server.env())
    game = subprocess.Popen([GAME], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=folder, env=env)
    heard_before = server.sound_so_far()
    game.stdin.write(("40 " + " ".join(words) + "\n").encode())
    game.stdin.flush()
    out = b""
    while not out.endswith(EXIT_PROMPT.encode()):
        line = game.stdout.readline()
        assert line, out.decode()
        out += line
    if sounding:  # answer once the death cue, 0.85 s long, is heard
        deadline = time.monotonic() + 10
        while server.sound_so_far() == heard_before:
            assert time.monotonic() < deadline, "the death cue was never heard"
            time.sleep(0.01)
    else:
        time.sleep(0.2)
    started = time.monotonic()
    game.stdin.write(b"bye\n")
    game.stdin.close()
    status = game.wait(timeout=30)
    took = time.monotonic() - started
    assert out.decode() == expected_game(bombs, words)
    assert (status, game.stderr.read()) == (STATUS_1337, b"")
    return took


def test_death_ends_the_process_without_waiting_for_its_cue(sound_server, folder_with_assets,
                                                           game_folder):
    # The same game without Assets has the sound stack open but nothing sounding: the time it
    # takes to end is what ending costs on this machine now, sanitizers and load included.
    # Waiting for the cue to finish would add about half a second to it.
    without_cue = seconds_to_exit_after_death(game_folder, sound_server, sounding=False)
    assert sound_server.sound_so_far() == 0
    # A game that waits for its cue is slow every time; a busy machine is slow now and then.
    with_cue = []
    for _ in range(3):
        took = seconds_to_exit_after_death(folder_with_assets, sound_server, sounding=True)
        if took < without_cue + 0.3:
            return
        with_cue.append(took)
    pytest.fail(f"{', '.join(f'{t:.2f}' for t in with_cue)} s against {without_cue:.2f} s")


def test_without_a_sound_device_the_game_reads_exactly_as_without_assets(
        folder_with_assets, tmp_path_factory):
    when, bombs, walk = find_walk(25, onto_a_bomb)
    words = ["hello", "w", "a"] + walk
    stdin = "25 " + " ".join(words) + " bye\n"
    no_server = {"PULSE_SERVER": "unix:/nonexistent", "XDG_RUNTIME_DIR": str(folder_with_assets)}
    with_sound = play(stdin, when, cwd=folder_with_assets, env=no_server)
    without = play(stdin, when, cwd=tmp_path_factory.mktemp("silent"), env=no_server)
    assert with_sound == without == (expected_game(bombs, words), "", STATUS_1337)


def test_a_missing_cue_file_is_silent_and_changes_nothing(sound_server, game_folder,
                                                          folder_with_assets):
    (folder_with_assets / "Assets" / "NO.wav").write_bytes(b"RIFF, but not a sound")
    for folder in (game_folder, folder_with_assets):  # no Assets at all; an unreadable file
        when = "2026-03-01 12:00:00"
        words = ["hello", "w", "s"]
        result = play("10 " + " ".join(words), when, cwd=folder, env=sound_server.env())
        assert result == (expected_game(layout(when, 10), words), "", 1)
    time.sleep(0.3)
    assert sound_server.sound_so_far() == 0
