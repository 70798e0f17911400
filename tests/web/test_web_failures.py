"""The page when the game cannot run: its files missing, cut short or cut off on the way, a
browser without WebAssembly or with scripts off. The page says so in words, to the eye and to a
screen reader, and offers to try again: never a blank terminal with a blinking cursor."""

import pytest

import web_page
from rules import PROMPT, WHEN, seconds
from web_page import browser, server

WHEN_MS = seconds(WHEN) * 1000
FAILED = "() => minefieldPage.failed !== null"
# What the page shows and says of it, and where the focus went.
NOTICE = """() => ({
  shown: document.getElementById('ended').hidden ? '' : document.getElementById('ended').innerText,
  said: document.getElementById('said-now').textContent,
  focused: document.activeElement.textContent,
  output: minefieldPage.output,
})"""


def failed_page(folder, **options):
    page = browser().open(server().url + folder + "/", WHEN_MS, **options)
    page.wait_for(FAILED, timeout_ms=30000)
    return page


@pytest.mark.every_engine
@pytest.mark.parametrize("folder", ["no-wasm", "truncated-wasm", "network-gone", "no-js"])
def test_a_game_that_cannot_be_loaded_is_said_so_with_a_way_to_try_again(folder):
    with failed_page(folder) as page:
        notice = page.eval(NOTICE)
        # Trying again once the site is whole again loads the game.
        page.eval("() => document.getElementById('again').click()")
        page.wait_for("() => window.minefieldPage && minefieldPage.failed !== null")
    assert notice["shown"].startswith("The game could not be loaded. Check the connection")
    assert notice["said"] in notice["shown"] and notice["said"] != ""
    assert (notice["focused"], notice["output"]) == ("Try again", "")


@pytest.mark.every_engine
def test_trying_again_plays_once_the_files_come():
    site = web_page.Server(web_page.SITE)
    try:
        with browser().open(site.url + "no-wasm/", WHEN_MS) as page:
            page.wait_for(FAILED)
            page.goto(site.url)  # as the button does, once the host serves the game again
            page.wait_for("() => minefieldPage.reading")
            assert page.eval("() => minefieldPage.output") == PROMPT
            assert page.eval("() => document.getElementById('ended').hidden") is True
    finally:
        site.stop()


# The page's sound layer made to fail at the first cue: the error goes up through the game.
BROKEN_SOUND = """Object.defineProperty(window, 'Module', {
  configurable: true,
  get() {},
  set(module) {
    module.playCue = () => { throw new Error('a broken sound layer'); };
    Object.defineProperty(window, 'Module', { value: module, writable: true, configurable: true });
  },
});"""


@pytest.mark.skipif(web_page.ENGINE == "webkit", reason="no script runs before the page's here")
@pytest.mark.every_engine
def test_a_game_stopped_by_an_error_is_said_so():
    with browser().open(server().url, WHEN_MS, init=BROKEN_SOUND) as page:
        page.wait_for("() => minefieldPage.reading")
        page.type("10\nq\n")
        page.wait_for(FAILED)
        notice = page.eval(NOTICE)
    assert notice["shown"].startswith("The game stopped on an error (")
    assert "a broken sound layer" in notice["said"] and notice["said"] in notice["shown"]
    assert notice["focused"] == "Try again"


@pytest.mark.skipif(web_page.ENGINE == "webkit", reason="no script runs before the page's here")
@pytest.mark.every_engine
def test_a_browser_without_webassembly_is_told_so():
    with failed_page("", init="delete window.WebAssembly;") as page:
        notice = page.eval(NOTICE)
    assert notice["shown"].startswith("This browser cannot run the game: it has no WebAssembly.")
    assert notice["said"] in notice["shown"] and notice["focused"] == "Try again"


# Only Chromium's driver turns scripts off for one page; what is shown then is plain HTML, and
# on a phone no touch pad that would type nothing.
@pytest.mark.parametrize("device", [None, "Pixel 7"])
def test_the_page_without_javascript_says_it_needs_it(device):
    with browser().open(server().url, None, javascript=False, device=device) as page:
        assert "turn JavaScript on to play it" in page.text()
        assert page.eval("() => document.getElementById('pad').offsetParent") is None
