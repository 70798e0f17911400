"""The page when the game cannot run: its files missing, cut short or cut off on the way, a
browser without WebAssembly or with scripts off. The page says so in words, to the eye and to a
screen reader, and offers to try again: never a blank terminal with a blinking cursor."""

import pytest

import web_page
from rules import PROMPT, WHEN, seconds
from web_page import browser, in_page_first, server

WHEN_MS = seconds(WHEN) * 1000
def failed_page(folder, **options):
    page = browser().open(server().url + folder + "/", WHEN_MS, **options)
    page.until("failed", timeout_ms=30000)
    return page


@pytest.mark.every_engine
@pytest.mark.parametrize("folder", ["no-wasm", "truncated-wasm", "network-gone", "no-js"])
def test_a_game_that_cannot_be_loaded_is_said_so_with_a_way_to_try_again(folder):
    with failed_page(folder) as page:
        notice = page.run("notice")
        # Try again, clicked as a player clicks it, loads the page afresh: the site still broken,
        # it fails again.
        page.run("mark")
        page.click("again")
        page.until("failedAfresh", timeout_ms=30000)
    assert notice["shown"].startswith("The game could not be loaded. Check the connection")
    assert notice["said"] in notice["shown"] and notice["said"] != ""
    assert (notice["focused"], notice["output"]) == ("Try again", "")


@pytest.mark.every_engine
def test_trying_again_plays_once_the_files_come():
    site = web_page.Server(web_page.SITE)
    try:
        with browser().open(site.url + "wasm-until-mended/", WHEN_MS) as page:
            page.until("failed")
            page.run("mark")
            site.mend()  # the host serves the game again
            page.click("again")
            page.until("waitsAfresh", PROMPT)
            assert page.run("hidden", "ended") is True
    finally:
        site.stop()


@pytest.mark.skipif(web_page.ENGINE == "webkit", reason="no script runs before the page's here")
@pytest.mark.every_engine
def test_a_game_stopped_by_an_error_is_said_so():
    with browser().open(server().url, WHEN_MS, init=in_page_first("breakSound")) as page:
        page.until("reading")
        page.type("10\nq\n")
        page.until("failed")
        notice = page.run("notice")
    assert notice["shown"].startswith("The game stopped on an error (")
    assert "a broken sound layer" in notice["said"] and notice["said"] in notice["shown"]
    assert notice["focused"] == "Try again"


@pytest.mark.skipif(web_page.ENGINE == "webkit", reason="no script runs before the page's here")
@pytest.mark.every_engine
def test_a_browser_without_webassembly_is_told_so():
    with failed_page("", init=in_page_first("removeWebAssembly")) as page:
        notice = page.run("notice")
    assert notice["shown"].startswith("This browser cannot run the game: it has no WebAssembly.")
    assert notice["said"] in notice["shown"] and notice["focused"] == "Try again"


# Only Chromium's driver turns scripts off for one page; what is shown then is plain HTML, and
# on a phone no touch pad that would type nothing.
@pytest.mark.parametrize("device", [None, "Pixel 7"])
def test_the_page_without_javascript_says_it_needs_it(device):
    with browser().open(server().url, None, javascript=False, device=device) as page:
        assert "turn JavaScript on to play it" in page.text()
        assert page.run("visible", "pad") is False
