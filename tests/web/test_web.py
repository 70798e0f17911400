"""The game in its web page, in headless Chromium: what only the page has (its own screen and
text field, real key presses, the cues through Web Audio, the exit status and the end notice, its
content policy), and what a player who types fast or pastes much expects. The games of
test_game.py are played in the page as well, through play()."""

import pytest

import web_page
from rules import (DIED, EXIT_PROMPT, MOVE_LINES, PROMPT, WHEN, WON, around, expected_game,
                   find_walk, layout, onto, onto_a_bomb, screen, seconds)
from web_page import (ARTEFACTS, MISSING_FILE, OVER, STOPPED, browser, in_page_first, open_game,
                      server)


def new_game(when=WHEN, with_assets=True, **options):
    return open_game(seconds(when) * 1000, with_assets, **options)


def keys(text):
    """Real key presses for `text`; a newline is the Enter key."""
    return ["Enter" if c == "\n" else c for c in text]


@pytest.mark.every_engine
def test_each_screen_replaces_the_last_and_the_typed_line_stays_until_then():
    bombs = layout(WHEN, 10)
    first = screen(set(), (0, 0), around(bombs, (0, 0)))
    with new_game() as page:
        page.shows(PROMPT)
        # Keys go to the page's text field from the start.
        assert page.run("fieldFocused")
        ARTEFACTS.mkdir(parents=True, exist_ok=True)
        page.screenshot(ARTEFACTS / "web-first-screen.png")  # kept for a person to look at
        page.press(*keys("1"))
        page.until("fieldHolds", "1")
        page.press(*keys("0\n"))
        page.until("boardsShown", 1)
        page.shows(first)
        page.press(*keys("hi\n"))  # refused: the same board, alone on the screen again
        page.until("boardsShown", 2)
        page.shows(first)
        game, messages = page.game(), page.messages()
    # Cleared after the bomb prompt and after every turn, as on a Linux terminal.
    assert game["output"] == PROMPT + first + first
    assert game["clears"] == [len(PROMPT), len(PROMPT + first)]
    assert (game["errors"], messages) == ("", [])


# Keys pressed at the first board, in batches, and the words the game gets from them; each game
# ends its input with Ctrl+D. A pair between batches waits for the in-page check it names.
KEYED = [
    pytest.param([[*keys("wx"), "Backspace", "Backspace", *keys("s\n"), "Control+d"]], ["s"],
                 id="backspace edits a word before Enter", marks=pytest.mark.every_engine),
    # The word is the game's, though not yet ended: only the end of the input ends it.
    pytest.param([[*keys("s"), "Control+d"], ("fieldHolds", ""), ["Control+d"]], ["s"],
                 id="ctrl-d hands over a line with something typed, then ends the input",
                 marks=pytest.mark.every_engine),
    # Something half typed is erased first: an arrow is always exactly one move.
    pytest.param([["ArrowDown", "ArrowRight", "ArrowLeft", *keys("xy"), "ArrowDown",
                   "Control+d"]], ["s", "d", "a", "s"],
                 id="arrow keys move as the direction buttons do"),
    pytest.param([["Control+d"]], [], id="ctrl-d at a move prompt stops the game",
                 marks=pytest.mark.every_engine),
]


@pytest.mark.parametrize("steps, words", KEYED)
def test_keys_reach_the_game_as_a_terminal_hands_them_over(steps, words):
    bombs = layout(WHEN, 10)  # column 0 holds no bomb
    with new_game() as page:
        page.press(*keys("10\n"))
        page.until("boardsShown", 1)
        for step in steps:
            if isinstance(step, tuple):
                page.until(*step)
            else:
                page.press(*step)
        game = page.ended()
        notice = page.run("textOf", "endedText")
    assert game["transcript"] == expected_game(bombs, words)
    assert (game["status"], notice) == (1, STOPPED)


def test_the_page_knows_main_returned_1337_and_offers_another_game():
    when, bombs, words = find_walk(20, onto_a_bomb)
    with new_game(when) as page:
        page.type("20 " + " ".join(words) + "\n")
        page.until("waitsAfter", "program.\n")
        page.press(*keys("bye\n"))
        assert page.ended()["status"] == 1337
        # The last word typed stays under the exit prompt, echoed as a terminal leaves it.
        assert page.screen() == DIED + EXIT_PROMPT + "bye"
        assert page.run("hidden", "ended") is False
        assert page.run("textOf", "endedText") == OVER
        page.run("press", "again")
        page.until("waitsAt", PROMPT)


@pytest.mark.every_engine
@pytest.mark.parametrize("end, cue, line", [
    (onto_a_bomb, "Assets/death.wav", DIED),
    (onto((14, 9)), "Assets/victory.wav", WON),
])
def test_cues_start_at_their_moments_and_are_heard(end, cue, line):
    when, bombs, walk = find_walk(20, end)
    with new_game(when) as page:
        page.loop_cues()
        # Real keys: a page may sound only once a key has been pressed.
        page.press(*keys("20\nhi\n"))
        page.until("cuesSounded", 1)
        page.until("heard")  # in the page's audio graph
        page.type(" ".join(walk) + "\n")
        page.until("cuesSounded", 2)
        game = page.game()
        assert page.messages() == []
    out = game["output"]
    assert game["transcript"] == expected_game(bombs, ["hi"] + walk)
    (refusal, at_refusal), (outcome, at_outcome) = game["cues"]
    assert (refusal, outcome) == ("Assets/NO.wav", cue)
    # The buzz follows the board the refused word was typed at; the outcome cue follows the
    # outcome line and comes before the exit prompt.
    assert out[:at_refusal].endswith(MOVE_LINES) and out[:at_refusal].count(MOVE_LINES) == 1
    assert out[:at_outcome].endswith(line)


def test_without_assets_the_page_is_silent_and_shows_no_error():
    with new_game(with_assets=False) as page:
        page.press(*keys("10\nhi\n"))
        page.until("boardsShown", 2)
        page.until("cuesStarted", 1)
        page.until("cueFilesHandled", 1)  # its fetch failed, and the page went on
        game = page.game()
        messages = page.messages()
        shown = page.run("pageText")
    assert game["cuesSounded"] == 0 and game["errors"] == ""
    assert all(m.startswith(MISSING_FILE) for m in messages), messages
    assert "rror" not in shown


# What is typed, then lines handed over one by one faster than the game answers, then typed
# again, and the words the game gets.
THOUSAND = ["w", "a", "nope"] * 334
MEGABYTE = "d" * 1_000_000
FAST = [
    # A thousand lines typed in one go, then a line of a thousand words pasted at once.
    pytest.param("10\n", THOUSAND, " ".join(THOUSAND) + "\n\x04", THOUSAND + THOUSAND,
                 id="a thousand words twice"),
    pytest.param(f"10 {MEGABYTE} s\n\x04", [], "", [MEGABYTE, "s"], id="a word of a megabyte"),
]


@pytest.mark.parametrize("typed, lines, then, words", FAST)
def test_no_word_is_lost_or_cut_however_fast_it_comes(typed, lines, then, words):
    bombs = layout(WHEN, 10)
    with new_game() as page:
        page.type(typed)
        page.run("typeLines", lines)
        page.type(then)
        game = page.ended(timeout_ms=120000)
    assert game["transcript"] == expected_game(bombs, words)
    assert game["status"] == 1


def test_a_cue_is_fetched_and_decoded_once_and_cuts_off_the_one_still_sounding():
    with new_game(init=in_page_first("watchAudio")) as page:
        page.press(*keys("10\n"))
        for played in range(1, 5):  # four refusals, each while the last one still sounds
            page.press(*keys("hi\n"))
            page.until("cuesSounded", played)
        watch = page.run("audioWatch")
        fetched = [url for url in page.requests() if url.endswith("/Assets/NO.wav")]
    assert (len(fetched), watch["decodes"]) == (1, 1)
    assert (watch["playing"], watch["mostAtOnce"]) == (1, 1)


@pytest.mark.every_engine
def test_a_paste_of_several_lines_hands_each_over_in_order_and_keeps_the_last_part():
    bombs = layout(WHEN, 10)  # column 0 holds no bomb
    with new_game() as page:
        page.press(*keys("1"))
        page.run("paste", "0\r\ns\nhi s\nd")  # finishes the bomb answer, then three more lines
        page.until("boardsShown", 4)
        assert page.run("field") == "d"
        page.press("Backspace", *keys("w\n"), "Control+d")
        game = page.ended()
    assert game["transcript"] == expected_game(bombs, ["s", "hi", "s", "w"])


@pytest.mark.every_engine
def test_a_tap_on_the_screen_gives_the_field_its_focus_back():
    with new_game() as page:
        page.run("focus", "mute")
        assert not page.run("fieldFocused")
        page.run("press", "screen")
        assert page.run("fieldFocused")


def test_the_field_is_named_and_asks_a_phone_keyboard_for_plain_words():
    with new_game() as page:
        field = page.run("fieldAttributes", ["aria-label", "autocomplete", "autocorrect",
                                             "autocapitalize", "spellcheck", "type"])
    assert field == {"aria-label": "Your answer to the game, then Enter", "autocomplete": "off",
                     "autocorrect": "off", "autocapitalize": "none", "spellcheck": "false",
                     "type": "text"}


@pytest.mark.every_engine
def test_the_content_policy_refuses_scripts_and_styles_not_the_pages_own():
    """Inside the page, only its own style and start-up script, named by their digests."""
    # Another origin: the same server under another of this machine's names.
    elsewhere = server().url.replace("127.0.0.1", "localhost")
    with new_game() as page:
        found = page.run("injectForeign", elsewhere)
        # The game under the policy plays on.
        page.press(*keys("10\n"))
        page.until("boardsShown", 1)
        assert page.game()["errors"] == ""
    assert found == {"script": "refused", "sheet": "refused", "inlineScriptRan": False,
                     "ownScriptRan": True, "inlineStyleApplied": False,
                     "ownStyleApplied": "rgb(0, 0, 0)",
                     "refused": ["script-src", "script-src", "style-src", "style-src"]}


@pytest.mark.every_engine
@pytest.mark.skipif(web_page.ENGINE == "webkit",
                    reason="its driver runs no script in a page whose files are still coming")
def test_lines_typed_while_the_game_loads_are_kept_for_it_in_order():
    """On a slow phone the field has the focus before the game's code is in, and a player types
    the number of bombs and a move at once."""
    bombs = layout(WHEN, 12)
    site = server()
    site.hold()
    try:
        with browser().open(site.url + "slow-wasm/", seconds(WHEN) * 1000,
                            until="domcontentloaded") as page:
            page.until("fieldFocused")
            page.press(*keys("12\ns\n"))
            # Both lines are in, the game's code is still held back, and no game has asked for
            # anything yet.
            assert site.holding(), "the game's WebAssembly was not held back"
            assert page.run("nothingYet") == ["", False]
            site.let_go()
            page.until("boardsShown", 2)
            game = page.game()
    finally:
        site.let_go()
    assert game["transcript"] == expected_game(bombs, ["s"])
    assert game["errors"] == ""


@pytest.mark.skipif(web_page.ENGINE != "chromium",
                    reason="only Chromium's driver composes with an input method")
def test_the_enter_that_ends_a_composition_keeps_the_text_and_hands_nothing_over():
    bombs = layout(WHEN, 10)
    with new_game() as page:
        page.press(*keys("10\n"))
        page.until("boardsShown", 1)
        page.compose("\u306b\u307b\u3093")  # "nihon", as a Japanese input method composes it
        assert page.run("settled") == [1, True, "\u306b\u307b\u3093"]
        page.press("Enter")  # a plain Enter hands the composed word over
        page.until("boardsShown", 2)
        game = page.game()
    assert game["transcript"] == expected_game(bombs, ["\u306b\u307b\u3093"])


@pytest.mark.every_engine
def test_after_the_end_keys_a_paste_and_the_pad_change_nothing():
    with new_game() as page:
        page.run("press", "padShown")
        page.press(*keys("10\n"))
        page.until("boardsShown", 1)
        page.press("Control+d")
        page.ended()
        ended = page.run("seen")
        page.click("field")  # greyed: the click gives it no focus
        page.press("s", "ArrowDown", "Backspace")  # to the focused button
        # At the field itself: its keys as its own listener takes them, and a paste.
        end_keys = ["Enter", "Control+d", "ArrowDown", "Enter"]
        assert page.run("keysAtField", end_keys) == len(end_keys)
        page.run("paste", "w\nd\n")
        page.run("pressMove", "d")
        assert page.run("settled")[2] == ""
        after = page.run("seen")
    assert ended.pop("focused") == "again" and after.pop("focused") != "field"
    assert after == ended
