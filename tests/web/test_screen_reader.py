"""The web page as a player who cannot see meets it: a virtual screen reader listens in the page
(its browser build, from npm) while whole games are played by keys and by taps, and an
accessibility checker (axe-core) looks at the page at each stage of a game."""

import json
import re
import statistics

import pytest

from rules import (DIED, EXIT_PROMPT, GOALS, STEPS, WHEN, WON, around, find_walk, onto, onto_a_bomb,
                   seconds, step)
from web_page import ARTEFACTS, BUTTONS, OVER, open_game

BOARD_DRAWING = re.compile(r"_|\||--")
PROMPT_SAID = "How many bombs should there be? From 10 to 55; type a number, then Enter."

def bombs_around(count):
    return f"{count} {'bomb' if count == 1 else 'bombs'} around"


class Listener:
    """What the virtual screen reader has said, taken turn by turn."""

    def __init__(self, page):
        self.page = page
        page.run("listen")
        self.heard = len(self.spoken())

    def spoken(self):
        return self.page.run("spoken")

    def next_said(self, count=1):
        """The next `count` phrases, waited for; nothing else may have been said with them."""
        self.page.until("spokenAtLeast", self.heard + count, timeout_ms=5000)
        phrases = self.spoken()[self.heard:]
        self.heard += len(phrases)
        return phrases


def turn_sentence(bombs, cell, refused=None):
    """What is said of the screen with the player on `cell`."""
    start = {None: "", "edge": "Not moved: edge. "}.get(refused, f"Not a move: {refused}. ")
    return f"{start}{bombs_around(around(bombs, cell))}, row {cell[1] + 1}, column {cell[0] + 1}."


def play_turns(bombs, words, listener, move):
    """Plays `words` one turn at a time through `move(word)`, checking what is said of each
    screen as it comes; returns the sentences."""
    said, cell = [], (0, 0)
    for word in words:
        target = step(cell, word)
        refused = None if target else ("edge" if word.lower() in STEPS else word)
        cell = target or cell
        move(word)
        if cell in bombs or cell in GOALS:
            break
        phrase, = listener.next_said()
        assert phrase == f"polite: {turn_sentence(bombs, cell, refused)}", f"after {word!r}"
        said.append(phrase.removeprefix("polite: "))
    return said


def check_sentences(said, name):
    """Short, the count near the front, nothing of the board; the figures kept for a person."""
    for sentence in said:
        assert len(sentence) < 120 and not BOARD_DRAWING.search(sentence), sentence
    at = [re.search(r"\d+ bombs? around", s).start() for s in said]
    figures = {"turns": len(said), "median length": statistics.median(map(len, said)),
               "longest": max(map(len, said)), "count at, median": statistics.median(at),
               "count at, latest": max(at)}
    ARTEFACTS.mkdir(parents=True, exist_ok=True)
    (ARTEFACTS / f"screen-reader-{name}.json").write_text(json.dumps(figures, indent=1))
    assert figures["count at, latest"] < 20, figures


def test_a_game_won_by_keys_is_said_turn_by_turn():
    when, bombs, walk = find_walk(20, onto((14, 9)), target="web")
    words = ["w", "q", "a"] + walk[:2] + ["hi", "hi"] + walk[2:]  # refused twice alike
    with open_game(seconds(when) * 1000) as page:
        listener = Listener(page)
        # Said before anyone listened: found in the page, then asked for again by its shortcut.
        assert PROMPT_SAID in page.run("textOf", "said")
        page.press("Alt+r")
        assert listener.next_said() == [f"polite: {PROMPT_SAID}"]
        page.press("2", "0", "Enter")
        first, = listener.next_said()
        assert first == ("polite: " + turn_sentence(bombs, (0, 0)) +
                         " Goals: column 15, rows 8 to 10.")

        def move(word):
            page.press(*word, "Enter")
        said = play_turns(bombs, words[:-1], listener, move)
        # Say again: the last sentence and the moves that stay on the board; the key itself
        # reaches nobody but the page.
        output = page.run("output")
        page.press("Alt+r")
        again, = listener.next_said()
        assert again.startswith(f"polite: {said[-1]} Open: ")
        assert page.run("output") == output
        assert page.screen().endswith("Right")
        move(words[-1])
        assert listener.next_said() == [f"assertive: {WON.strip()} {EXIT_PROMPT.strip()}"]
        page.press("b", "y", "e", "Enter")
        page.until("ended")
        # The end notice said, and the focus on Play again, read next.
        ending = listener.next_said(2)
        assert f"polite: {OVER}" in ending
        assert any(p.startswith("button, Play again") for p in ending), ending
        assert page.run("focused") == "again"
    check_sentences([first.removeprefix("polite: ")] + said, "keys")


def test_a_game_lost_by_taps_on_a_phone_is_said_turn_by_turn():
    when, bombs, walk = find_walk(20, onto_a_bomb, target="web")
    words = ["w", "a"] + walk
    with open_game(seconds(when) * 1000, device="Pixel 7") as page:
        listener = Listener(page)
        page.tap("2", "0", "Enter")
        first, = listener.next_said()
        assert first.startswith("polite: " + turn_sentence(bombs, (0, 0)))
        said = play_turns(bombs, words, listener, lambda word: page.tap(BUTTONS[word]))
        assert listener.next_said() == [f"assertive: {DIED.strip()} {EXIT_PROMPT.strip()}"]
        page.tap("Say again", within="#pad")
        assert listener.next_said() == [f"assertive: {DIED.strip()} {EXIT_PROMPT.strip()}"
                                        .replace("assertive", "polite")]
        page.tap(BUTTONS["s"])
        page.until("ended")
        assert page.run("focused") == "again"
    check_sentences(said, "taps")


def test_the_screen_says_nothing_itself_and_keeps_its_lines_for_reading_keys():
    with open_game(seconds(WHEN) * 1000) as page:
        listener = Listener(page)
        page.press("1", "0", "Enter", "q", "Enter")
        listener.next_said(2)
        lines = page.screen()
        live = page.run("screenLive")
        spoken = listener.spoken()
    assert "Bombs around:" in lines and "|O|" in lines and live is None
    assert not any(BOARD_DRAWING.search(phrase) for phrase in spoken), spoken


def test_the_cursor_blinks_only_for_a_player_who_has_not_asked_for_less_motion():
    for reduced in (False, True):
        with open_game(seconds(WHEN) * 1000, reducedMotion=reduced) as page:
            assert page.run("caretAnimation") == ("manual" if reduced else "auto"), \
                f"asked for less motion: {reduced}"


@pytest.mark.parametrize("device", [None, "Pixel 7"], ids=["desktop", "phone"])
def test_no_accessibility_violation_at_any_stage_of_a_game(device):
    when, _, walk = find_walk(20, onto_a_bomb, target="web")
    with open_game(seconds(when) * 1000, device=device) as page:
        found = {"bomb prompt": page.run("violations")}
        page.type("20\nq\n")
        page.until("boardsShown", 2)
        found["during play"] = page.run("violations")
        if device is None:
            page.run("press", "padShown")
        found["pad shown"] = page.run("violations")
        page.type(" ".join(walk) + "\nbye\n")
        page.until("ended")
        found["at the end"] = page.run("violations")
    assert found == {stage: [] for stage in found}
