"""A real screen reader listens: Orca, as a blind player on Linux uses it, hears the game read
aloud in a terminal, the drawn game for comparison, and the web page in Firefox and Chromium,
while keys are typed as a player types them. What it says is read from its own record of every
utterance, and what reached speech from what the speech service was handed; a few figures of
what a listener sits through are kept in the artefacts folder."""

import json
import os
import re
import secrets
import shlex
import string

import pytest

import web_page
from builds import built
from orca_desktop import heard, missing_in_order
from rules import (DIED, EXIT_PROMPT, PROMPT, STEPS, WON, around, expected_spoken_game, find_walk,
                   layout, onto, onto_a_bomb, replay, screen, seconds, step)
from runners import frozen_clock
from web_page import ARTEFACTS, BUTTONS

GAME = os.environ.get("MINEFIELD_GAME", "")
BOARD_DRAWING = ("|", "___", "---")
RETURN = "return"  # what Orca says of the Return key as it is pressed
SHELL_PROMPT = "shell> "  # the terminal's shell's prompt, said when it is back


def after_return(said):
    """What Orca said of a key's effect: everything after its echo of the Return key."""
    keys = [i for i, s in enumerate(said) if s.text.strip() == RETURN]
    return said[keys[0] + 1:] if keys else said


def keep_figures(name, figures):
    ARTEFACTS.mkdir(parents=True, exist_ok=True)
    (ARTEFACTS / f"orca-{name}.json").write_text(json.dumps(figures, indent=1))


class LxterminalShell:
    """lxterminal (a VTE terminal) with a plain shell in `folder`, focused once Orca has said
    the shell's prompt; the game is started by typing its command there, as Orca speaks only
    what a key set going."""

    def __init__(self, desktop, folder, when, env):
        self.desktop = desktop
        play = folder / "play"
        variables = {**frozen_clock(when), **env}
        play.write_text("#!/bin/sh\nexec env " +
                        " ".join(shlex.quote(f"{k}={v}") for k, v in variables.items()) +
                        f" {shlex.quote(GAME)}\n")
        play.chmod(0o755)
        (folder / "shell-rc").write_text(f"PS1={shlex.quote(SHELL_PROMPT)}\n")
        opened = len(desktop.said())
        self.process = desktop.launch(["lxterminal", "--no-remote", f"--working-directory={folder}",
                                       "-e", "bash --noprofile --rcfile shell-rc"])
        desktop.focus("lxterminal")
        desktop.until_heard([SHELL_PROMPT], after=opened)
        self.start = len(desktop.said())

    def turns(self, steps, handed_after):
        """Starts the game and types each line of `steps`, (line, what it has Orca say last,
        what of it is to reach speech by then), each once Orca has said what the one before it
        was to. Returns, for the start and each line, what Orca said of it and the time of its
        key."""
        said = []
        for line, last, handed in steps:
            before = len(self.desktop.said())
            pressed = self.desktop.type(line + "\n")
            said.append((pressed, after_return(
                self.desktop.until_heard(last, before, handed, handed_after))))
        return said

    def heard_to_the_end(self):
        """Once the game has ended, a command of the shell whose answer comes after all the game
        could still have said, a line said late or twice among it: the twin that has had its
        time. Returns all Orca said from the game's start to that answer."""
        word = "".join(secrets.choice(string.ascii_lowercase) for _ in range(12))
        before = len(self.desktop.said())
        self.desktop.type(f"rev <<< {word}\n")  # the answer is a word never typed
        self.desktop.until_heard([word[::-1]], before)
        return after_return(self.desktop.said()[self.start:])

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=30)


def first_said_with(said, text, pressed):
    """The seconds from the key at `pressed` to the first utterance holding `text`."""
    times = [s.at for s in said if text in " ".join(s.text.split())]
    assert times, f"never said: {text!r}"
    return round(times[0] - pressed, 2)


@pytest.mark.parametrize("end", [onto((14, 9)), onto_a_bomb], ids=["won", "lost"])
def test_the_game_read_aloud_in_a_terminal_is_heard_turn_by_turn(desktop, tmp_path, end):
    when, bombs, walk = find_walk(20, end, lambda b, w: len(w) >= 3)
    words = ["w", "hello", *walk]  # an edge refused, then a word that is no move
    transcript = expected_spoken_game(bombs, words)
    lines = transcript.splitlines()
    outcome = WON if WON in transcript else DIED
    sentences = lines[1:-2:2]  # each turn's sentence, without its prompt
    # What each line has Orca say last: the start the bomb prompt, the number and each word a
    # turn's sentence and its prompt (the last word the outcome and the exit prompt), and the
    # last word, ending the game, the shell's prompt; and by then each sentence reached speech.
    said_last = [lines[:1], *(lines[i:i + 2] for i in range(1, len(lines), 2)), [SHELL_PROMPT]]
    steps = [(line, last, sentences[:number])
             for number, (line, last) in enumerate(zip(["./play", "20", *words, "bye"],
                                                       said_last))]
    shell = LxterminalShell(desktop, tmp_path, when, {"ACCESSIBLE": "1"})
    handed_before = len(desktop.handed_to_speech())
    try:
        said = shell.turns(steps, handed_before)
        everything = heard(shell.heard_to_the_end())
    finally:
        shell.close()
    # Every turn's sentence, with its prompt, once and in order, then the outcome and the exit
    # prompt; nothing of a board.
    assert missing_in_order([PROMPT.strip(), *lines[1:]], everything) is None, everything
    assert everything.count(" around, row ") == len(sentences), everything
    assert outcome.strip() in heard(said[-2][1])
    assert not any(d in everything for d in BOARD_DRAWING), everything
    # And each sentence reached speech, not only Orca's record.
    handed = desktop.handed_to_speech()[handed_before:]
    assert missing_in_order(sentences, handed) is None, handed
    # The seconds from each Return to its turn's sentence, the count first.
    latencies = [first_said_with(turn, sentence, pressed)
                 for (pressed, turn), sentence in zip(said[1:], sentences)]
    keep_figures(f"read-aloud-{'won' if outcome == WON else 'lost'}", {
        "characters a turn": [len(heard(turn)) for _, turn in said[1:-2]],
        "characters before the count": [re.search(r"\d+ bombs? around", heard(turn)).start()
                                        for _, turn in said[1:-2]],
        "seconds from Return to the sentence": latencies})


def test_the_drawn_game_makes_a_listener_sit_through_the_board(desktop, tmp_path):
    """Not read aloud, each turn is the whole board and the count after it: the figure that
    read-aloud is measured against."""
    bombs = layout("2026-03-01 12:00:00", 10)  # row 0 and column 0 hold no bomb
    words = ["s", "q", "d"]
    turns, _ = replay(bombs, words)
    counts = [f"Bombs around:{around(bombs, player)}" for player, _, _ in turns]
    screens = [screen(visited, player, around(bombs, player)).splitlines()
               for player, visited, _ in turns]
    # What each line has Orca say last: the start the bomb prompt, the number and each word the
    # board's rows, the count and the move's prompt; then the end of the input (Ctrl+D) ends
    # the game, and the shell's prompt is back.
    steps = [("./play", PROMPT.splitlines(), []),
             *((line, drawn[2:], []) for line, drawn in zip(["10", *words], screens))]
    shell = LxterminalShell(desktop, tmp_path, "2026-03-01 12:00:00", {"ACCESSIBLE": "0"})
    handed_before = len(desktop.handed_to_speech())
    try:
        said = shell.turns(steps, handed_before)
        before = len(desktop.said())
        desktop.key("ctrl+d")
        desktop.until_heard([SHELL_PROMPT], before)
        everything = heard(shell.heard_to_the_end())
    finally:
        shell.close()
    spoken = [heard(turn) for _, turn in said[1:]]
    # Each turn heard is the whole board, row by row as the game drew it, then the count; and
    # no turn more than the game drew.
    for (player, visited, _), count, text in zip(turns, counts, spoken):
        rows = screen(visited, player, around(bombs, player)).splitlines()[2:12]
        assert missing_in_order([*rows, count], text) is None, text
    assert everything.count("Bombs around:") == len(counts), everything
    handed = desktop.handed_to_speech()[handed_before:]
    assert missing_in_order(rows + [counts[-1]], handed) is None, handed  # the last turn's
    keep_figures("drawn", {
        "characters a turn": [len(heard(turn)) for _, turn in said[1:]],
        "characters before the count": [text.find("Bombs around:") for text in spoken],
        "seconds from Return to the count": [first_said_with(turn, count, pressed)
                                             for (pressed, turn), count in zip(said[1:], counts)],
        "the board heard": [sum(text.count("|") for text in spoken)],
    })


def open_moves(cell):
    return ", ".join(BUTTONS[word] for word in "wasd" if step(cell, word) is not None)


FIELD = "Your answer to the game, then Enter entry."  # what Orca says of the focused field
PAGE_PROMPT = "How many bombs should there be? From 10 to 55; type a number, then Enter."
WINDOWS = {"chromium": "chromium", "firefox": "firefox"}  # each engine's window class


@pytest.mark.parametrize("engine", ["firefox", "chromium"])
def test_the_page_is_heard_turn_by_turn_and_says_again(desktop, engine):
    built(web_page.SITE or "the web page", "web")
    when, bombs, walk = find_walk(20, onto((14, 9)), target="web")
    words = ["w", "hello", *walk]
    cell, turns = (0, 0), [(0, 0, None)]
    for line in words[:-1]:  # each move: the next turn's place, and the word if it moved nothing
        target = step(cell, line)
        turns.append((*(target or cell), None if target else line))
        cell = target or cell

    def sentence(column, row, refused, first=False):
        why = ""
        if refused is not None:
            why = "Not moved: edge. " if refused.lower() in STEPS else f"Not a move: {refused}. "
        count = around(bombs, (column, row))
        return (f"{why}{count} {'bomb' if count == 1 else 'bombs'} around, row {row + 1}, "
                f"column {column + 1}." + (" Goals: column 15, rows 8 to 10." if first else ""))
    sentences = [sentence(*turn, first=i == 0) for i, turn in enumerate(turns)]
    said_again = f"{sentences[-1]} Open: {open_moves(cell)}."
    before = len(desktop.said())
    browser = web_page.Browser(engine, shown=True, env=desktop.env)
    try:
        # The page is opened in a browser window that has the keyboard, as a player opens it,
        # once Orca has spoken of the window (its frame, or the blank document in it).
        with browser.open("about:blank", seconds(when) * 1000) as page:
            desktop.focus(WINDOWS[engine])
            desktop.until_said(lambda said: True, after=before)
            opened = len(desktop.said())
            handed_before = len(desktop.handed_to_speech())
            page.goto(web_page.server().url)
            page.until("reading")
            # Orca reads the page: the field that has the focus, and the game's first prompt.
            desktop.until_heard([FIELD], opened)
            desktop.until_heard([PAGE_PROMPT], opened)
            # As a player reaches the field: Tab away from it and back, which puts Orca in focus
            # mode, so that keys go to the field. Orca names each control it reaches, and says
            # "Browse mode" or "Focus mode" only where the mode changes, which depends on how it
            # read the page; the keys after a focus it handles after it.
            before = len(desktop.said())
            desktop.key("shift+Tab")
            desktop.until_heard(["Touch pad toggle button"], before)
            before = len(desktop.said())
            desktop.key("Tab")
            desktop.until_heard([FIELD], before)
            start = len(desktop.said())
            keys = []
            for number, line in enumerate(["20", *words[:-1]]):
                before = len(desktop.said())
                pressed = desktop.type(line + "\n")
                # A key pressed sooner would silence what Orca has yet to say.
                keys.append((pressed, desktop.until_heard(
                    [sentences[number]], before, sentences[:number + 1], handed_before)))
            before_again = len(desktop.said())
            desktop.key("alt+r")
            again = heard(desktop.until_heard([said_again], before_again))
            desktop.type(words[-1] + "\n")
            desktop.until_heard([f"{WON.strip()} {EXIT_PROMPT.strip()}"], before_again)
            ending = heard(desktop.said()[before_again:])
            # The last word ends the game: the page says so after all the game said, a sentence
            # said late or twice among it, and moves the focus to its button.
            before = len(desktop.said())
            desktop.type("bye\n")
            page.until("ended")
            desktop.until_heard(["Game over."], before)
            spoken = heard(desktop.said()[start:])
    finally:
        browser.stop()
    keep_figures(f"page-{engine}", {
        "characters a turn": [len(heard(after_return(said))) for _, said in keys],
        "seconds from Return to the sentence": [
            first_said_with(said, text, pressed) for (pressed, said), text in zip(keys, sentences)]})
    assert PAGE_PROMPT in heard(desktop.said()[opened:start])
    assert missing_in_order(sentences, spoken) is None, spoken
    assert spoken.count(" around, row ") == len(sentences) + 1, spoken  # Say again's one more
    assert f"{sentences[-1]} Open: {open_moves(cell)}." in again, again
    assert f"{WON.strip()} {EXIT_PROMPT.strip()}" in ending, ending
    assert not any(d in spoken for d in BOARD_DRAWING), spoken
    # And all of it reached speech, not only Orca's record: the prompt, each turn's sentence,
    # Say again's, and the outcome.
    handed = desktop.handed_to_speech()[handed_before:]
    assert missing_in_order([PAGE_PROMPT, *sentences, f"{sentences[-1]} Open: {open_moves(cell)}.",
                             WON.strip(), EXIT_PROMPT.strip()], handed) is None, handed
