"""The game in a real terminal (tmux), read back as a person sees the screen."""

import shlex
import subprocess
import time

import pytest

from minefield import (DIED, EXIT_PROMPT, GAME, PROMPT, STEPS, around, find_walk, frozen_clock,
                       onto_a_bomb, screen)


class Terminal:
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
def terminal(tmp_path):
    opened = []

    def open_terminal(command):
        opened.append(Terminal(tmp_path, command))
        return opened[-1]
    yield open_terminal
    for t in opened:
        t.close()


def test_each_screen_replaces_the_last(terminal, game_folder):
    when, bombs, words = find_walk(40, onto_a_bomb, lambda b, w: len(w) >= 3)
    clock = " ".join(f"{name}={shlex.quote(value)}" for name, value in frozen_clock(when).items())
    command = (f"cd {shlex.quote(str(game_folder))} && env {clock} {shlex.quote(GAME)}; "
               f"echo status $?; sleep 60")
    term = terminal(command)
    assert term.shows(PROMPT) == PROMPT.rstrip("\n")

    # The typed answer is echoed under the prompt, then the first board stands alone.
    term.type("40")
    player, visited = (0, 0), set()
    expected = screen(visited, player, around(bombs, player))
    assert term.shows(expected) == expected.rstrip("\n")

    for word in words[:-1]:
        term.type(word)
        dx, dy = STEPS[word]
        visited.add(player)
        player = (player[0] + dx, player[1] + dy)
        expected = screen(visited, player, around(bombs, player))
        assert term.shows(expected) == expected.rstrip("\n")

    term.type(words[-1])
    assert term.shows(DIED + EXIT_PROMPT) == (DIED + EXIT_PROMPT).rstrip("\n")
    term.type("bye")
    final = DIED + EXIT_PROMPT + "bye\nstatus 57\n"
    assert term.shows(final) == final.rstrip("\n")
