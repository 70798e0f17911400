"""The console screen the README shows, between its two markers: the first holds the clock the
game is started at (UTC) and the lines typed, the screen follows as a block of text."""

import pathlib
import re

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"
# <!-- screen: clock 2026-12-18 12:00:00, typed 15 d d s s --> then ```text ... ``` then
# <!-- end of screen -->
MARKED = re.compile(r"<!-- screen: clock ([0-9-]+ [0-9:]+), typed ([^>]*?) -->\n```text\n"
                    r"(.*?)```\n<!-- end of screen -->", re.S)
BOARD_TOP = "______________________________\n-------------------------------\n|"


def game_shown(readme):
    """(clock, the lines typed, (start, end) of the screen's text in `readme`)."""
    found = MARKED.search(readme)
    assert found, "the README shows no screen between its markers"
    return found[1], found[2].split(), found.span(3)


def last_screen(output):
    """The last screen of a game's output on a pipe, where nothing clears it: from the top of
    the last board drawn to the end."""
    return output[output.rindex(BOARD_TOP):]
