"""What the README shows of the game: the console's screen is the game's own for the clock and
lines its marker names, and the page's pictures are there, small, each with words for a reader
who cannot see it; each is the page on a phone or a desktop as scripts/make-screens pictured it,
and, where the web page is built, what that page shows now."""

import hashlib
import json
import pathlib
import re
import struct
import zlib

import pytest

import web_page
from builds import built
from readme_screen import (BOARD_TOP, PICTURED, PICTURES, README, game_shown, last_screen,
                           take_pictures)
from rules import TARGET, expected_game, layout
from runners import play

PICTURE = re.compile(r"!\[([^\]]*)\]\(([^)]+)\)")
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# The bytes a pixel takes in each of PNG's colour types, at 8 bits a sample: grey, RGB,
# palette, grey and alpha, RGBA.
SAMPLES = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


@pytest.mark.emulated
@pytest.mark.skipif(TARGET == "web", reason="the page lays its bombs with a generator of its own")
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
        assert data.startswith(PNG_SIGNATURE), f"{path} is no PNG"
        assert len(data) < 100_000, f"{path} is not small"
        assert len(alt.split()) >= 10, f"{path} is not told in words"


def png_size(name, data):
    """The (width, height) of the PNG `data`, once every chunk's checksum holds and its pixels
    are all there: as many rows of as many pixels as its header says."""
    assert data.startswith(PNG_SIGNATURE), f"{name} is no PNG"
    at, chunks = len(PNG_SIGNATURE), []
    while at < len(data):
        assert at + 8 <= len(data), f"{name} is cut short in a chunk's header"
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        end = at + 12 + length
        assert end <= len(data), f"{name} is cut short in its {kind!r} chunk"
        body = data[at + 8:end - 4]
        assert data[end - 4:end] == struct.pack(">I", zlib.crc32(kind + body)), \
            f"{name}'s {kind!r} chunk is damaged"
        chunks.append((kind, body))
        at = end
    kinds = [kind for kind, _ in chunks]
    assert kinds[:1] == [b"IHDR"] and kinds[-1:] == [b"IEND"] and b"IDAT" in kinds, \
        f"{name} is not a whole picture: it holds {kinds}"
    width, height, depth, colour, _, _, interlaced = struct.unpack(">IIBBBBB", chunks[0][1])
    assert (depth, interlaced) == (8, 0) and colour in SAMPLES, f"{name} is no screenshot's PNG"
    pixels = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    # Each row starts with the byte naming its filter.
    assert len(pixels) == height * (1 + width * SAMPLES[colour]), \
        f"{name} holds {len(pixels)} bytes of pixels for {width}x{height}"
    return width, height


def test_the_pictures_are_the_page_on_a_phone_and_a_desktop_as_make_screens_took_them():
    record = json.loads((PICTURES / PICTURED).read_text())
    assert sorted(record) == ["desktop.png", "phone.png"], f"{PICTURED} records {sorted(record)}"
    for name, shown in record.items():
        data = (PICTURES / name).read_bytes()
        size = png_size(name, data)
        assert size == (shown["width"], shown["height"]), \
            f"{name} is {size[0]}x{size[1]}, not the page's {shown['width']}x{shown['height']}"
        assert hashlib.sha256(data).hexdigest() == shown["sha256"], \
            f"{name} is not the picture scripts/make-screens took"
    phone, desktop = record["phone.png"], record["desktop.png"]
    assert (phone["phone"], desktop["phone"]) == (True, False), "not a phone's and a desktop's"
    assert phone["height"] > phone["width"] and desktop["width"] > desktop["height"], \
        "the phone's picture is not upright, or the desktop's not wide"
    assert phone["width"] < desktop["width"], "the phone's page is as wide as the desktop's"
    # Both show the game the README's marker names, as the page plays it.
    clock, typed, _ = game_shown(README.read_text())
    game = expected_game(layout(clock, int(typed[0]), "web"), typed[1:])
    for name, shown in record.items():
        assert shown["screen"] == last_screen(game), f"{name} shows another game"


@pytest.mark.skipif(TARGET != "web", reason="made again where the web page is built")
def test_the_pictures_are_what_the_page_built_now_shows(tmp_path):
    built(pathlib.Path(web_page.SITE) / "index.html", "web")
    clock, typed, _ = game_shown(README.read_text())
    take_pictures(web_page.SITE, tmp_path, clock, typed)
    now = json.loads((tmp_path / PICTURED).read_text())
    for name, shown in json.loads((PICTURES / PICTURED).read_text()).items():
        assert now[name] == shown, \
            f"{name} is not what the page built now shows: run scripts/make-screens"
