"""A real screen reader listens: Orca, as a blind player on Linux uses it, hears the game read
aloud in a terminal, the drawn game for comparison, and the web page in Firefox and Chromium,
while keys are typed as a player types them. What it says is read from its own record of every
utterance, and what reached speech from what the speech service was handed; a few figures of
what a listener sits through are kept in the artefacts folder."""

import json
import os
import re
import shlex

import pytest

import web_page
from builds import built
from rules import (DIED, EXIT_PROMPT, PROMPT, STEPS, WON, around, expected_spoken_game, find_walk,
                   layout, onto, onto_a_bomb, replay, screen, seconds, step)
from runners import frozen_clock
from web_page import ARTEFACTS, BUTTONS

GAME = os.environ.get("MINEFIELD_GAME", "")
BOARD_DRAWING = ("|", "___", "---")
RETURN = "return"  # what Orca says of the Return key as it is pressed


def heard(said):
    """What was said, as one text, every run of spaces and line ends one space."""
    return " ".join(" ".join(s.text.split()) for s in said)


def missing_in_order(texts, text):
    """The first of `texts` not found in `text` after the one before it; None if none is."""
    at = 0
    for wanted in texts:
        found = text.find(wanted, at)
        if found < 0:
            return wanted
        at = found + len(wanted)
    return None


def after_return(said):
    """What Orca said of a key's effect: everything after its echo of the Return key."""
    keys = [i for i, s in enumerate(said) if s.text.strip() == RETURN]
    return said[keys[0] + 1:] if keys else said


def keep_figures(name, figures):
    ARTEFACTS.mkdir(parents=True, exist_ok=True)
    (ARTEFACTS / f"orca-{name}.json").write_text(json.dumps(figures, indent=1))


class LxterminalShell:
    """lxterminal (a VTE terminal) with a plain shell in `folder`, focused; the game is started
    by typing its command there, as Orca speaks only what a key set going."""

    def __init__(self, desktop, folder, when, env):
        self.desktop = desktop
        play = folder / "play"
        variables = {**frozen_clock(when), **env}
        play.write_text("#!/bin/sh\nexec env " +
                        " ".join(shlex.quote(f"{k}={v}") for k, v in variables.items()) +
                        f" {shlex.quote(GAME)}\n")
        play.chmod(0o755)
        self.process = desktop.launch(["lxterminal", "--no-remote", f"--working-directory={folder}",
                                       "-e", "bash --norc --noprofile"])
        desktop.focus("lxterminal")
        desktop.quiet()

    def turns(self, lines):
        """Starts the game and types `lines`, one at a time, each once Orca has gone quiet.
        Returns, for the start and each line, what Orca said of it and the time of its key."""
        said = []
        for line in ["./play", *lines]:
            before = len(self.desktop.said())
            pressed = self.desktop.type(line + "\n")
            said.append((pressed, after_return(self.desktop.quiet()[before:])))
        return said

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
    shell = LxterminalShell(desktop, tmp_path, when, {"ACCESSIBLE": "1"})
    handed_before = len(desktop.handed_to_speech())
    try:
        said = shell.turns(["20", *words, "bye"])
    finally:
        shell.close()
    transcript = expected_spoken_game(bombs, words)
    lines = transcript.splitlines()
    outcome = WON if WON in transcript else DIED
    sentences = lines[1:-2:2]  # each turn's sentence, without its prompt
    everything = heard(s for _, turn in said for s in turn)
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
    shell = LxterminalShell(desktop, tmp_path, "2026-03-01 12:00:00", {"ACCESSIBLE": "0"})
    handed_before = len(desktop.handed_to_speech())
    try:
        said = shell.turns(["10", *words])
    finally:
        shell.close()
    turns, _ = replay(bombs, words)
    counts = [f"Bombs around:{around(bombs, player)}" for player, _, _ in turns]
    spoken = [heard(turn) for _, turn in said[1:]]
    # Each turn heard is the whole board, row by row as the game drew it, then the count; and
    # no turn more than the game drew.
    for (player, visited, _), count, text in zip(turns, counts, spoken):
        rows = screen(visited, player, around(bombs, player)).splitlines()[2:12]
        assert missing_in_order([*rows, count], text) is None, text
    assert heard(s for _, turn in said for s in turn).count("Bombs around:") == len(counts)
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


PAGE_PROMPT = "How many bombs should there be? From 10 to 55; type a number, then Enter."
WINDOWS = {"chromium": "chromium", "firefox": "firefox"}  # each engine's window class


@pytest.mark.parametrize("engine", ["firefox", "chromium"])
def test_the_page_is_heard_turn_by_turn_and_says_again(desktop, engine):
    built(web_page.SITE or "the web page", "web")
    when, bombs, walk = find_walk(20, onto((14, 9)), target="web")
    words = ["w", "hello", *walk]
    browser = web_page.Browser(engine, shown=True, env=desktop.env)
    try:
        # The page is opened in a browser window that has the keyboard, as a player opens it.
        with browser.open("about:blank", seconds(when) * 1000) as page:
            desktop.focus(WINDOWS[engine])
            desktop.quiet()
            opened = len(desktop.said())
            handed_before = len(desktop.handed_to_speech())
            page.goto(web_page.server().url)
            page.until("reading")
            desktop.quiet()
            # As a player reaches the field: Tab away from it and back, which puts Orca in focus
            # mode, so that keys go to the field.
            desktop.key("shift+Tab")
            desktop.quiet()
            desktop.key("Tab")
            start = len(desktop.quiet())
            cell, turns, keys = (0, 0), [(0, 0, None)], []
            for number, line in enumerate(["20", *words[:-1]]):
                before = len(desktop.said())
                pressed = desktop.type(line + "\n")
                # A key pressed sooner would silence what Orca has yet to say.
                keys.append((pressed, desktop.quiet()[before:]))
                if number > 0:  # a move: the next turn's place, and the word if it moved nothing
                    target = step(cell, line)
                    turns.append((*(target or cell), None if target else line))
                    cell = target or cell
            before_again = len(desktop.said())
            desktop.key("alt+r")
            again = heard(desktop.quiet()[before_again:])
            desktop.type(words[-1] + "\n")
            desktop.quiet()
            ending = heard(desktop.said()[before_again:])
            desktop.type("bye\n")
            page.until("ended")
    finally:
        browser.stop()
    spoken = heard(desktop.said()[start:])

    def sentence(column, row, refused, first=False):
        why = ""
        if refused is not None:
            why = "Not moved: edge. " if refused.lower() in STEPS else f"Not a move: {refused}. "
        count = around(bombs, (column, row))
        return (f"{why}{count} {'bomb' if count == 1 else 'bombs'} around, row {row + 1}, "
                f"column {column + 1}." + (" Goals: column 15, rows 8 to 10." if first else ""))
    sentences = [sentence(*turn, first=i == 0) for i, turn in enumerate(turns)]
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
