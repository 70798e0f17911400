"""The console screen the README shows, between its two markers: the first holds the clock the
game is started at (UTC) and the lines typed, the screen follows as a block of text. The page's
pictures are of the same game, taken with the same clock and lines, with a record of what they
show beside them."""

import pathlib
import re
import subprocess
from datetime import datetime, timezone

ROOT = pathlib.Path(__file__).resolve().parents[2]
README = ROOT / "README.md"
PICTURES = ROOT / "doc" / "screens"
PICTURED = "pictures.json"  # the record tools/page-pictures.mjs writes beside the pictures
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


def take_pictures(site, folder, clock, typed):
    """The page of the built `site` played with its clock at `clock` (UTC) and the lines
    `typed`, pictured on a phone and a desktop into `folder`, with the record of what each
    picture shows."""
    when = datetime.strptime(clock, "%Y-%m-%d %H:%M:%S").replace(tzinfo=timezone.utc)
    subprocess.run(["node", "tools/page-pictures.mjs", str(site), str(folder),
                    str(int(when.timestamp() * 1000)), *typed], cwd=ROOT, check=True)
