"""The web page as a player meets it: on a phone, laid out for its width and played by taps
alone; with its sound muted; kept for offline play after one visit and replaced whole by a new
build; installable as an app."""

import json
import os
import pathlib
import shutil
import subprocess
import time

import pytest

import web_page
from rules import (WHEN, expected_game, find_clock, find_walk, layout, onto, onto_a_bomb, path,
                   seconds)
from package_files import png_size
from web_page import ARTEFACTS, BUTTONS, OVER, open_game


# Chromium emulates phones whole (a touch screen, its pixel density); Firefox and WebKit are
# given a phone's width and height, and a mouse.
PHONES = [
    pytest.param({"device": "Pixel 7"}, onto((14, 9)), "won", id="Pixel 7, won"),
    pytest.param({"device": "Pixel 7", "width": 320}, onto_a_bomb, "lost", id="320 px, lost"),
    pytest.param({"device": "Pixel 7 landscape"}, onto((14, 8)), "won", id="landscape, won"),
    pytest.param({"device": "Pixel 7 landscape", "width": 844, "height": 390}, onto_a_bomb,
                 "lost", id="844x390 landscape, lost"),
] if web_page.ENGINE == "chromium" else [
    pytest.param({"width": 390, "height": 844}, onto((14, 9)), "won", id="390 px, won"),
    pytest.param({"width": 320, "height": 640}, onto_a_bomb, "lost", id="320 px, lost"),
    pytest.param({"width": 844, "height": 390}, onto_a_bomb, "lost", id="844x390, lost"),
]


@pytest.mark.every_engine
@pytest.mark.parametrize("phone, end, outcome", PHONES)
def test_a_whole_game_by_taps_alone_on_a_phone(phone, end, outcome):
    when, bombs, walk = find_walk(20, end, target="web")
    with open_game(seconds(when) * 1000, **phone) as page:
        if "device" in phone:
            assert page.run("hidden", "pad") is False, "no pad on a phone"
        else:  # no touch screen: the pad is asked for
            page.tap("Touch pad")
        page.tap("2", "0", "Enter")
        page.until("boardsShown", 1)
        shown = page.run("layout")
        if phone.get("device") == "Pixel 7" and "width" not in phone:
            ARTEFACTS.mkdir(parents=True, exist_ok=True)
            page.screenshot(ARTEFACTS / "web-phone-first-board.png")  # for a person to see
        for word in walk:
            page.tap(BUTTONS[word])
        page.until("printedLast", "exit the program.\n")
        page.tap(BUTTONS["s"])  # the exit prompt takes any word
        game = page.ended()
        # The end told beside the outcome line, both in view, and the focus on Play again.
        at_end = page.run("textOf", "endedText"), page.run("focused"), page.run("endInView")
        if (phone.get("width"), phone.get("height")) == (844, 390):
            page.screenshot(ARTEFACTS / f"web-{web_page.ENGINE}-844x390-end.png")
        assert page.messages() == []
    assert at_end[:2] == (OVER, "again")
    assert at_end[2] == {"outcome": True, "again": True}, "the end is not all in view"
    assert shown["pageWidth"] <= shown["screenWidth"], "the page scrolls sideways"
    assert (shown["lines"], shown["lineBoxes"], shown["outside"]) == (17, 17, []), \
        "the board is not all in view"
    assert (shown["smallButtons"], shown["focused"]) == (0, True)
    assert game["transcript"] == expected_game(bombs, walk)
    assert (game["errors"], game["status"]) == ("", 1337)
    assert ("You won!" in game["output"]) == (outcome == "won")


def test_a_tap_with_something_half_typed_still_makes_exactly_one_move():
    bombs = layout(WHEN, 10)  # column 0 holds no bomb
    with open_game(seconds(WHEN) * 1000, device="Pixel 7") as page:
        page.type("10\n")
        page.until("boardsShown", 1)
        page.type("xy")
        page.tap(BUTTONS["s"])
        page.until("boardsShown", 2)
        assert "xy" not in page.screen()
        assert page.run("field") == ""
        page.type("\x04")
        game = page.ended()
    assert game["transcript"] == expected_game(bombs, ["s"])


def test_the_pad_is_shown_or_hidden_at_will_and_the_digits_while_the_bomb_prompt_waits():
    with open_game(seconds(WHEN) * 1000) as page:  # a desktop: no pad at first
        assert page.run("visible", "pad") is False
        page.run("press", "padShown")
        assert page.run("visible", ".pad-digits") and page.run("visible", ".pad-directions")
        page.type("10\n")
        page.until("boardsShown", 1)
        assert page.run("visible", ".pad-digits") is False
        page.run("press", "padShown")
        assert page.run("visible", "pad") is False


@pytest.mark.every_engine
def test_muted_a_cue_starts_but_is_silent_and_the_choice_is_remembered():
    when, _, walk = find_walk(10, onto_a_bomb, target="web")
    with open_game(seconds(when) * 1000) as page:
        page.loop_cues()
        assert page.run("toggleMute") == "Unmute"
        page.press("1", "0", "Enter", "h", "i", "Enter")
        # Each cue listened to whole: the refusal's, then the death's, which comes later and
        # lasts longer.
        assert page.loudest_of_cue(1, "NO.wav") == 0
        page.type(" ".join(walk) + "\n")
        assert page.loudest_of_cue(2, "death.wav") == 0
        page.reload()
        page.until("reading")
        page.loop_cues()
        # Recalled once the bomb prompt is painted.
        page.until("muteReads", "Unmute")
        assert page.run("toggleMute") == "Mute"
        page.press("1", "0", "Enter", "h", "i", "Enter")
        page.until("cuesSounded", 1)
        page.until("heard")


@pytest.mark.every_engine
def test_mute_pressed_after_a_cue_has_sounded_silences_the_next_and_unmute_brings_it_back():
    when, _, walk = find_walk(10, onto_a_bomb, target="web")
    with open_game(seconds(when) * 1000) as page:
        page.loop_cues()
        page.press("1", "0", "Enter", "h", "i", "Enter")
        page.until("cuesSounded", 1)
        page.until("heard")
        assert page.run("toggleMute") == "Unmute"
        page.press("h", "i", "Enter")
        assert page.loudest_of_cue(2, "NO.wav") == 0
        assert page.run("toggleMute") == "Mute"
        page.press("h", "i", "Enter")
        page.until("cuesSounded", 3)
        page.until("heard")
        # Muted again, the refusal's cue and the death's after it, each listened to whole.
        assert page.run("toggleMute") == "Unmute"
        page.press("h", "i", "Enter")
        assert page.loudest_of_cue(4, "NO.wav") == 0
        page.type(" ".join(walk) + "\n")
        assert page.loudest_of_cue(5, "death.wav") == 0


# Chromium emulates a phone whole; Firefox and WebKit get a phone's size, and the pad by its
# button.
PHONE = {"device": "Pixel 7"} if web_page.ENGINE == "chromium" else {"width": 390, "height": 844}


def telling_walk(count, others):
    """A clock, its bombs of `count` draws and a walk onto one of them whose game no count of
    `others` would play alike."""
    walks = {}

    def telling(when):
        bombs = layout(when, count, target="web")
        walk = path(bombs, lambda cell: cell in bombs)
        if walk is None:
            return False
        game = expected_game(bombs, walk)
        walks[when] = bombs, walk
        return all(expected_game(layout(when, n, target="web"), walk) != game for n in others)
    when, _ = find_clock(telling, count, of=lambda when, _: when)
    return (when, *walks[when])


@pytest.mark.every_engine
@pytest.mark.parametrize("taps, count, broken", [
    # Erase doing nothing, clearing the line, typing a character or taking the first digit.
    pytest.param(["1", "5", "Erase", "2"], 12, (55, 10, 15, 52), id="one digit erased"),
    pytest.param(["3", "5", "Erase", "Erase", "2", "0"], 20, (55, 35), id="two digits erased"),
])
def test_erase_on_the_pad_takes_back_the_last_digit(taps, count, broken):
    when, bombs, walk = telling_walk(count, broken)
    with open_game(seconds(when) * 1000, **PHONE) as page:
        if "device" not in PHONE:
            page.tap("Touch pad")
        page.tap(*taps)
        assert page.run("field") == str(count)
        page.tap("Enter")
        page.until("boardsShown", 1)
        for word in walk:
            page.tap(BUTTONS[word])
        page.until("printedLast", "exit the program.\n")
        game = page.game()
    assert game["transcript"] == expected_game(bombs, walk)


@pytest.mark.every_engine
def test_after_one_visit_the_page_loads_and_plays_with_sound_offline():
    server = web_page.Server(web_page.SITE)
    try:
        with open_game(seconds(WHEN) * 1000, site=server.url) as page:
            assert page.run("workerState") == "activated"
            server.cut_off()  # the network gone: nothing of the site answers any more
            page.reload()
            page.until("reading")
            page.loop_cues()
            page.press("1", "0", "Enter", "h", "i", "Enter")
            page.until("cuesSounded", 1)
            page.until("heard")
    finally:
        server.stop()


def new_build(site, folder, changed="main.js"):
    """A copy of the built site with one file changed, and its worker written anew as the
    build writes it."""
    shutil.copytree(site, folder)
    with open(folder / changed, "a") as file:
        file.write("\n// the next build\n")
    project = web_page.PROJECT
    subprocess.run(["cmake", f"-DSITE={folder}",
                    f"-DTEMPLATE={project / 'web/service-worker.js.in'}",
                    "-P", str(project / "cmake/WebWorker.cmake")], check=True)
    return (folder / changed).read_text()


def cache_name(folder):
    text = (folder / "service-worker.js").read_text()
    return text.split('const CACHE = "', 1)[1].split('"', 1)[0]


def test_a_new_build_takes_over_whole_once_its_worker_does(tmp_path):
    old, new = tmp_path / "old", tmp_path / "new"
    shutil.copytree(web_page.SITE, old)
    # The old build put in place a day before the new one, whose files that changed are dated
    # now: a browser asking whether the worker's script has changed since is told it has.
    day_ago = time.time() - 24 * 3600
    for file in old.rglob("*"):
        os.utime(file, (day_ago, day_ago))
    changed = new_build(old, new)
    assert cache_name(old) != cache_name(new)
    # Served as static hosts serve a site, each file to be kept for minutes (GitHub Pages: 10):
    # the browser's HTTP cache holds the old build's files for all of the test.
    server = web_page.Server(old, kept_for=600)
    try:
        with open_game(seconds(WHEN) * 1000, site=server.url) as page:
            assert page.run("workerState") == "activated"
            page.reload()  # the player's second visit, which the old build's worker serves
            page.until("controlled")
            server.site = new
            assert page.run("newWorkerWaiting"), "the new build's worker was not installed"
            # While a page of the old build is open, it is served the old build's files only.
            before = page.run("kept", "main.js")
            assert before["text"] == (old / "main.js").read_text()
            assert sorted(before["names"]) == sorted([cache_name(old), cache_name(new)])
            page.goto("about:blank")  # no page of the old build is left: the new one takes over
            page.goto(server.url)
            page.until("reading")
            server.site = tmp_path / "nothing"  # from here on, only the worker can answer
            kept = page.run("kept", "main.js")
    finally:
        server.stop()
    assert kept["text"] == changed, "the new build's worker keeps a file of the old build"
    assert kept == {"names": [cache_name(new)], "text": changed, "controlled": True}


def test_the_page_is_installable_and_everything_it_names_is_served():
    with open_game(seconds(WHEN) * 1000) as page:
        found = page.run("installable")
        manifest = json.loads(found["manifest"])
        files = json.loads(found["worker"].split("const FILES = ", 1)[1].split(";", 1)[0])
        served = page.run("served", files + [icon["src"] for icon in manifest["icons"]]
                          + [href for href, _ in found["icons"]])
    assert {key: manifest.get(key) for key in ("name", "short_name", "start_url", "display")} \
        == {"name": "minefield", "short_name": "minefield", "start_url": "./",
            "display": "standalone"}
    assert manifest["theme_color"].startswith("#")
    assert {(icon["sizes"], icon["type"]) for icon in manifest["icons"]} == {
        ("192x192", "image/png"), ("512x512", "image/png"), ("any", "image/svg+xml")}
    for icon in manifest["icons"]:
        if icon["type"] == "image/png":
            size = int(icon["sizes"].split("x")[0])
            assert png_size(pathlib.Path(web_page.SITE) / icon["src"]) == (size, size)
    # The tab's icon is the size it says, and small: the page's own thread decodes it as the
    # game's first screen comes.
    sized = [(href, int(sizes.split("x")[0])) for href, sizes in found["icons"] if sizes]
    assert sized and all(size <= 64 for _, size in sized), found["icons"]
    for href, size in sized:
        assert png_size(pathlib.Path(web_page.SITE) / href) == (size, size)
    assert all(status == 200 for status, _ in served.values()), served
    assert served["minefield.wasm"][1] == "application/wasm"
    # Every file of the site is kept for offline play.
    site = pathlib.Path(web_page.SITE)
    every = {str(p.relative_to(site)) for p in site.rglob("*") if p.is_file()}
    assert set(files) == (every - {"service-worker.js"}) | {"./"}
