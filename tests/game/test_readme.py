"""What the README shows of the game: the console's screen is the game's own for the clock and
lines its marker names, and the page's pictures are there, small, each with words for a reader
who cannot see it."""

import pathlib
import re

import pytest

from readme_screen import BOARD_TOP, README, game_shown
from runners import play

PICTURE = re.compile(r"!\[([^\]]*)\]\(([^)]+)\)")


@pytest.mark.emulated
def test_the_readmes_screen_is_what_the_game_prints_for_its_clock_and_lines():
    clock, typed, (start, end) = game_shown(README.read_text())
    shown = README.read_text()[start:end]
    out, err, _ = play("\n".join(typed) + "\n", clock)
    assert err == ""
    assert shown.startswith(BOARD_TOP), "the README's screen is not a whole board"
    assert out.endswith(shown), "the README's screen is not the game's: run scripts/make-screens"


def test_the_readme_shows_the_page_on_a_phone_and_a_desktop():
    pictures = PICTURE.findall(README.read_text())
    assert sorted(pathlib.Path(path).name for _, path in pictures) == ["desktop.png", "phone.png"]
    for alt, path in pictures:
        data = (README.parent / path).read_bytes()
        assert data.startswith(b"\x89PNG\r\n\x1a\n"), f"{path} is no PNG"
        assert len(data) < 100_000, f"{path} is not small"
        assert len(alt.split()) >= 10, f"{path} is not told in words"
