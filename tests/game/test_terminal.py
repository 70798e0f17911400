"""The game in a real terminal (tmux), read back as a person sees the screen."""

import os
import select
import shlex
import subprocess
import time

import pytest

from rules import CLEAR, DIED, EXIT_PROMPT, PROMPT, STEPS, around, find_walk, onto_a_bomb, screen
from runners import GAME, command_for, frozen_clock


class TmuxWindow:
    """A private tmux server with one 80x40 window running one command."""

    def __init__(self, folder, command):
        self.socket = str(folder / "tmux")
        self.tmux("new-session", "-d", "-x", "80", "-y", "40", command)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *args],
                              capture_output=True, text=True, timeout=30, check=True).stdout

    def type(self, text):
        self.tmux("send-keys", "-l", text)
        self.tmux("send-keys", "Enter")

    def visible(self):
        return self.tmux("capture-pane", "-p").rstrip("\n")

    def shows(self, expected, timeout=10):
        """Waits for the screen to show exactly `expected`; returns what it showed last."""
        deadline = time.monotonic() + timeout
        while True:
            seen = self.visible()
            if seen == expected.rstrip("\n") or time.monotonic() > deadline:
                return seen
            time.sleep(0.05)

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], capture_output=True,
                       timeout=30)


@pytest.fixture
def tmux_window(tmp_path):
    opened = []

    def open_window(command):
        opened.append(TmuxWindow(tmp_path, command))
        return opened[-1]
    yield open_window
    for t in opened:
        t.close()


def test_each_screen_replaces_the_last(tmux_window, game_folder):
    when, bombs, words = find_walk(40, onto_a_bomb, lambda b, w: len(w) >= 3)
    clock = " ".join(f"{name}={shlex.quote(value)}" for name, value in frozen_clock(when).items())
    game = shlex.join(command_for(GAME))
    command = (f"cd {shlex.quote(str(game_folder))} && env {clock} {game}; "
               f"echo status $?; sleep 60")
    window = tmux_window(command)
    assert window.shows(PROMPT) == PROMPT.rstrip("\n")

    # The typed answer is echoed under the prompt, then the first board stands alone.
    window.type("40")
    player, visited = (0, 0), set()
    expected = screen(visited, player, around(bombs, player))
    assert window.shows(expected) == expected.rstrip("\n")

    for word in words[:-1]:
        window.type(word)
        dx, dy = STEPS[word]
        visited.add(player)
        player = (player[0] + dx, player[1] + dy)
        expected = screen(visited, player, around(bombs, player))
        assert window.shows(expected) == expected.rstrip("\n")

    window.type(words[-1])
    assert window.shows(DIED + EXIT_PROMPT) == (DIED + EXIT_PROMPT).rstrip("\n")
    window.type("bye")
    final = DIED + EXIT_PROMPT + "bye\nstatus 57\n"
    assert window.shows(final) == final.rstrip("\n")


XTERM_CLEAR = CLEAR.encode()  # xterm's clear, and also what an unknown terminal is sent
# The Linux console's own clear, from its terminfo entry; the static game, which carries no
# terminfo, sends it home and erase, which it knows too.
STATIC = os.environ.get("MINEFIELD_STATIC") == "ON"
LINUX_CLEAR = XTERM_CLEAR if STATIC else b"\x1b[H\x1b[J"


def read_some(fd):
    """What `fd` has ready; nothing once its last writer has gone (a terminal says so by an
    error)."""
    try:
        return os.read(fd, 65536)
    except OSError:
        return b""


def played_on(stdin_is_terminal, stdout_is_terminal, term, folder, env=None):
    """Plays "10 hello" and then end of input, with a pseudo-terminal on the sides named and
    pipes on the others, `env` added to the environment; returns all the game wrote to
    standard output."""
    master, slave = os.openpty()
    game = subprocess.Popen(
        command_for(GAME), cwd=folder, env=dict(os.environ, TERM=term, **(env or {})),
        stderr=subprocess.PIPE,
        stdin=slave if stdin_is_terminal else subprocess.PIPE,
        stdout=slave if stdout_is_terminal else subprocess.PIPE)
    os.close(slave)
    try:
        if stdin_is_terminal:
            os.write(master, b"10 hello\n\x04")  # Ctrl+D at the start of a line ends the input
        else:
            game.stdin.write(b"10 hello\n")
            game.stdin.close()
        out = b""
        source = master if stdout_is_terminal else game.stdout.fileno()
        # The terminal's echo of typed words is read and dropped, so the echo never fills up.
        echo = [master] if stdin_is_terminal and not stdout_is_terminal else []
        deadline = time.monotonic() + 20
        while True:
            assert time.monotonic() < deadline, f"the game did not end; it printed {out!r}"
            readable, _, _ = select.select([source] + echo, [], [], 0.1)
            if echo and master in readable and not read_some(master):
                echo = []
            if source in readable:
                chunk = read_some(source)
                if not chunk:
                    break
                out += chunk
        assert (game.wait(timeout=20), game.stderr.read()) == (1, b"")
        return out
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        os.close(master)


@pytest.mark.parametrize("stdin_is_terminal, stdout_is_terminal, term, clear", [
    (False, False, "xterm", None),
    (True, False, "xterm", None),     # typed at a terminal, output to a file or pipe
    (False, True, "xterm", XTERM_CLEAR),  # words piped in, screens on a terminal
    (True, True, "xterm", XTERM_CLEAR),
    (True, True, "linux", LINUX_CLEAR),  # the Linux console, a Pi's own screen
    (True, True, "dumb", None),       # a terminal that says it cannot clear
    (True, True, "no-such-terminal", XTERM_CLEAR),
])
def test_the_screen_is_cleared_only_on_a_terminal_that_can_be(
        game_folder, stdin_is_terminal, stdout_is_terminal, term, clear):
    out = played_on(stdin_is_terminal, stdout_is_terminal, term, game_folder)
    if clear is None:
        assert b"\x1b" not in out
    else:  # after the bomb prompt and after the one turn
        assert out.count(clear) == 2 and out.count(b"\x1b") == 2 * clear.count(b"\x1b")
    assert out.count(b"Make a move") == 2


def test_without_terminfo_a_terminal_is_never_cleared_and_the_game_plays_on(game_folder,
                                                                           tmp_path):
    # A terminfo library the loader finds first and cannot load, as on a system without one.
    (tmp_path / "libtinfo.so.6").write_bytes(b"")
    out = played_on(True, True, "xterm", game_folder, {"LD_LIBRARY_PATH": str(tmp_path)})
    assert b"\x1b" not in out and out.count(b"Make a move") == 2


def terminfo_loaded(pid):
    """Whether the process `pid` has terminfo's library mapped (libtinfo.so.6, by its file's
    full version)."""
    with open(f"/proc/{pid}/maps") as maps:
        return any(os.path.basename(line.split()[-1]).startswith("libtinfo.so.") for line in maps)


@pytest.mark.parametrize("stdout_is_terminal", [False, True])
def test_terminfo_is_loaded_by_the_first_clear_of_a_terminal_alone(game_folder,
                                                                  stdout_is_terminal):
    master, slave = os.openpty()
    game = subprocess.Popen(
        command_for(GAME), cwd=game_folder, env=dict(os.environ, TERM="xterm"),
        stdin=subprocess.PIPE, stderr=subprocess.PIPE,
        stdout=slave if stdout_is_terminal else subprocess.PIPE)
    os.close(slave)
    source = master if stdout_is_terminal else game.stdout.fileno()
    out = b""

    def read_until(text):
        nonlocal out
        deadline = time.monotonic() + 20
        while text not in out:
            assert time.monotonic() < deadline, f"no {text!r}; the game printed {out!r}"
            if select.select([source], [], [], 0.1)[0]:
                out += read_some(source)
    try:
        read_until(b"(10-55)")
        at_the_prompt = terminfo_loaded(game.pid)
        game.stdin.write(b"10\n")
        game.stdin.flush()
        read_until(b"Make a move")
        after_a_clear = terminfo_loaded(game.pid)
        game.stdin.close()
        assert (game.wait(timeout=20), game.stderr.read()) == (1, b"")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        os.close(master)
    assert (at_the_prompt, after_a_clear) == (False, stdout_is_terminal)
