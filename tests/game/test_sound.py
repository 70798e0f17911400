"""The cues through a real sound server, and the game's silence where there is none."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import wave

import pytest

from rules import (EXIT_PROMPT, MOVE_LINES, STATUS_1337, STATUS_NO_INPUT, WHEN, expected_game,
                   find_walk, layout, onto_a_bomb)
from runners import (GAME, Game, command_for, frozen_clock, play, play_slowly,
                     seconds_until_heard)
from sound_server import BYTES_PER_SECOND

pytestmark = pytest.mark.sound


def no_sound_device(folder):
    """An environment in which the game finds no sound server and no sound card."""
    return {"PULSE_SERVER": "unix:/nonexistent", "XDG_RUNTIME_DIR": str(folder)}


def seconds_of(wav):
    with wave.open(str(wav)) as sound:
        return sound.getnframes() / sound.getframerate()


def heard_beside_its_twin(words, folder, twin_words, twin_folder, new_sound_server):
    """The sound heard of a game that should be silent, played as its twin that sounds is: the
    twin first, until a server of its own hears it, then the game on another server, its input
    held open twice as long as the twin took to be heard."""
    took = seconds_until_heard(twin_words, twin_folder, new_sound_server())
    server = new_sound_server()
    assert play_slowly(words, folder, server.env(), hold=2 * took) == b""
    return server.sound_so_far()


@pytest.mark.emulated
def test_a_refused_word_is_heard_and_a_game_of_steps_only_is_silent(new_sound_server,
                                                                    folder_with_assets):
    server = new_sound_server()
    assert play_slowly("10 hello\n", folder_with_assets, server.env(),
                       until_heard=server) == b""
    # Heard for more than half the buzz's length, not a click as it starts.
    buzz = seconds_of(folder_with_assets / "Assets" / "NO.wav")
    server.wait_for_sound(more_than=int(buzz / 2 * BYTES_PER_SECOND))

    assert heard_beside_its_twin("10 s s s S s\n", folder_with_assets, "10 hello\n",
                                 folder_with_assets, new_sound_server) == 0


def seconds_to_exit_after_death(folder, server, hold=None):
    """Plays a game into a bomb and answers the exit prompt: `hold` seconds after the prompt,
    or, where `hold` is None, once the death cue (0.85 s long) is heard while it sounds.
    Returns how long the game took to end after that last word, and how long after the prompt
    the cue was heard (None where it was not waited for)."""
    when, bombs, words = find_walk(40, onto_a_bomb)
    heard_after = None
    with Game(folder, dict(frozen_clock(when), **server.env())) as game:
        heard_before = server.sound_so_far()
        game.type("40 " + " ".join(words) + "\n")
        out = game.read_until(EXIT_PROMPT)
        prompted = time.monotonic()
        if hold is None:
            server.wait_for_sound(more_than=heard_before)
            heard_after = time.monotonic() - prompted
        else:
            time.sleep(hold)
        started = time.monotonic()
        game.type("bye\n")
        status, err = game.end()
        took = time.monotonic() - started
    assert out == expected_game(bombs, words)
    assert (status, err) == (STATUS_1337, b"")
    return took, heard_after


@pytest.mark.emulated
def test_death_ends_the_process_without_waiting_for_its_cue(new_sound_server, folder_with_assets,
                                                           game_folder):
    # The same game without Assets has the sound stack open but nothing sounding: the time it
    # takes to end is what ending costs on this machine now, sanitizers and load included.
    # Waiting for the cue to finish would add about half a second to it. It answers the exit
    # prompt twice as late as a game with its cue took to be heard, so its silence is shown.
    heard = new_sound_server()
    with_cue = [seconds_to_exit_after_death(folder_with_assets, heard)]
    silent = new_sound_server()
    without_cue, _ = seconds_to_exit_after_death(game_folder, silent, hold=2 * with_cue[0][1])
    assert silent.sound_so_far() == 0
    # A game that waits for its cue is slow every time; a busy machine is slow now and then.
    for attempt in range(3):
        took, _ = with_cue[-1]
        if took < without_cue + 0.3:
            return
        if attempt < 2:
            with_cue.append(seconds_to_exit_after_death(folder_with_assets, heard))
    pytest.fail(f"{', '.join(f'{t:.2f}' for t, _ in with_cue)} s against {without_cue:.2f} s")


@pytest.mark.emulated
def test_without_a_sound_device_the_game_reads_exactly_as_without_assets(
        folder_with_assets, tmp_path_factory):
    when, bombs, walk = find_walk(25, onto_a_bomb)
    words = ["hello", "w", "a"] + walk
    stdin = "25 " + " ".join(words) + " bye\n"
    no_server = no_sound_device(folder_with_assets)
    with_sound = play(stdin, when, cwd=folder_with_assets, env=no_server)
    without = play(stdin, when, cwd=tmp_path_factory.mktemp("silent"), env=no_server)
    assert with_sound == without == (expected_game(bombs, words), "", STATUS_1337)


def test_a_missing_cue_file_is_silent_and_changes_nothing(new_sound_server, game_folder,
                                                          folder_with_assets, tmp_path):
    # The twin: the same refused word where NO.wav is a sound.
    broken = tmp_path / "broken"
    shutil.copytree(folder_with_assets, broken)
    (broken / "Assets" / "NO.wav").write_bytes(b"RIFF, but not a sound")
    for folder in (game_folder, broken):  # no Assets at all; an unreadable file beside good ones
        when = WHEN
        words = ["hello", "w", "s"]
        server = new_sound_server()
        result = play("10 " + " ".join(words), when, cwd=folder, env=server.env())
        assert result == (expected_game(layout(when, 10), words), "", 1)
        assert heard_beside_its_twin("10 hello\n", folder, "10 hello\n", folder_with_assets,
                                     new_sound_server) == 0


def test_without_a_sound_device_a_refused_word_costs_what_a_step_costs(folder_with_assets):
    # Audio that cannot be opened is tried at the first cue only: trying again at every refused
    # word would make each one cost many turns. Both games start with one refusal, so both
    # pay for that first try.
    turns = 3000
    refusals = "10 " + "w " * turns
    steps = "10 w " + "s w " * (turns // 2)
    env = no_sound_device(folder_with_assets)

    def seconds(stdin):
        started = time.monotonic()
        _, err, status = play(stdin, cwd=folder_with_assets, env=env)
        took = time.monotonic() - started
        assert (err, status) == ("", STATUS_NO_INPUT)
        return took
    timings = [(seconds(refusals), seconds(steps)) for _ in range(3)]
    per_refusal = min(r for r, _ in timings)
    per_step = min(s for _, s in timings)
    assert per_refusal < 2 * per_step, f"{per_refusal:.3f} s against {per_step:.3f} s"


def peak_kib(stdin, folder, env):
    """The most memory the game held while playing `stdin` through to its end, in KiB."""
    with tempfile.TemporaryFile() as given, tempfile.TemporaryFile() as err:
        given.write(stdin.encode())
        given.seek(0)
        game = subprocess.Popen(command_for(GAME), stdin=given, stdout=subprocess.DEVNULL,
                                stderr=err, cwd=folder, env=dict(os.environ, **env))
        deadline = time.monotonic() + 60
        while True:
            pid, status, usage = os.wait4(game.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                game.kill()
                game.wait()
                raise AssertionError("the game did not end within a minute")
            time.sleep(0.01)
        game.returncode = os.waitstatus_to_exitcode(status)
        err.seek(0)
        assert (game.returncode, err.read()) == (STATUS_NO_INPUT, b"")
        return usage.ru_maxrss


def test_thousands_of_refusals_hold_no_more_memory_than_a_silent_game(folder_with_assets,
                                                                     game_folder):
    # Each cue is decoded once and played again from that copy. Decoding it anew at every
    # refusal, and losing the old copy, would grow the game by the buzz's size every turn.
    stdin = "10 " + "w " * 3000
    env = {"SDL_AUDIODRIVER": "dummy"}
    silent = peak_kib(stdin, game_folder, env)
    sounding = peak_kib(stdin, folder_with_assets, env)
    assert sounding < 2 * silent, f"{sounding} KiB against {silent} KiB without Assets"


def seconds_to_the_next_screen(game):
    """How long `game` takes to show its next screen after a refused word."""
    started = time.monotonic()
    game.type("hello\n")
    game.read_until(MOVE_LINES)
    return time.monotonic() - started


@pytest.mark.emulated
def test_the_next_screen_comes_while_the_refusal_cue_sounds(sound_server, folder_with_assets,
                                                            game_folder):
    buzz = seconds_of(folder_with_assets / "Assets" / "NO.wav")
    # The twin refuses the same words without Assets: its sound stack open, nothing sounding.
    # Their turns alternate, so that a busy machine or an emulator slows both alike.
    with Game(folder_with_assets, sound_server.env()) as game, \
            Game(game_folder, sound_server.env()) as twin:
        for player in (game, twin):
            player.type("10\n")
            player.read_until(MOVE_LINES)
            player.type("hello\n")  # the first cue opens audio
            player.read_until(MOVE_LINES)
        took = [(seconds_to_the_next_screen(game), seconds_to_the_next_screen(twin))
                for _ in range(5)]
        sound_server.wait_for_sound()  # while the game runs, so the buzz is not cut short
        assert game.end() == twin.end() == (STATUS_NO_INPUT, b"")
    # A cue that held the game up would cost every turn the whole buzz more than its twin's.
    with_cue, without = min(t for t, _ in took), min(t for _, t in took)
    assert with_cue - without < buzz / 2, \
        f"{with_cue:.3f} s to the next screen against {without:.3f} s; the buzz is {buzz:.3f} s"


def test_ctrl_c_ends_the_game_after_a_cue(folder_with_assets):
    with Game(folder_with_assets, {"SDL_AUDIODRIVER": "dummy"}) as game:
        game.type("10\n")
        game.read_until(MOVE_LINES)
        game.type("hello\n")  # audio is open from here on
        game.read_until(MOVE_LINES)
        game.process.send_signal(signal.SIGINT)
        try:
            # A game whose sound stack caught the signal would play on: ten seconds tell that
            # from a busy machine's slow ending.
            status = game.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            status = "still running ten seconds after Ctrl+C"
    assert status == -signal.SIGINT
