"""The game in its web page, in headless Chromium: what only the page has (its own screen and
text field, real key presses, the cues through Web Audio, the exit status and the end line, its
content policy), and what a player who types fast or pastes much expects. The games of
test_game.py are played in the page as well, through play()."""

import os
import pathlib
import time

import pytest

import web_page
from rules import (DIED, EXIT_PROMPT, MOVE_LINES, PROMPT, WHEN, WON, around, expected_game,
                   find_walk, layout, onto, onto_a_bomb, screen, seconds)
from web_page import CLEAR, ENDED, FIELD_FOCUSED, MISSING_FILE, browser, open_game, server



def new_game(when=WHEN, with_assets=True):
    return open_game(seconds(when) * 1000, with_assets)


def screens_shown(count):
    """A condition: the game has printed `count` boards and waits for the next word."""
    return (f"() => minefieldPage.reading && "
            f"minefieldPage.output.split('Make a move').length === {count + 1}")


def keys(text):
    """Real key presses for `text`; a newline is the Enter key."""
    return ["Enter" if c == "\n" else c for c in text]


@pytest.mark.every_engine
def test_each_screen_replaces_the_last_and_the_typed_line_stays_until_then(tmp_path):
    bombs = layout(WHEN, 10)
    first = screen(set(), (0, 0), around(bombs, (0, 0)))
    with new_game() as page:
        page.shows(PROMPT)
        # Keys go to the page's text field from the start.
        assert page.eval(f"() => {FIELD_FOCUSED}")
        artefacts = pathlib.Path(os.environ.get("MINEFIELD_ARTEFACTS", tmp_path))
        artefacts.mkdir(parents=True, exist_ok=True)
        page.screenshot(artefacts / "web-first-screen.png")  # kept for a person to look at
        page.press(*keys("1"))
        page.wait_for("() => document.getElementById('typing').value === '1'")
        page.press(*keys("0\n"))
        page.wait_for(screens_shown(1))
        page.shows(first)
        page.press(*keys("hi\n"))  # refused: the same board, alone on the screen again
        page.wait_for(screens_shown(2))
        page.shows(first)
        game, messages = page.game(), page.messages()
    # Cleared after the bomb prompt and after every turn, as on a Linux terminal.
    assert game["output"] == PROMPT + CLEAR + first + CLEAR + first
    assert (game["errors"], messages) == ("", [])


@pytest.mark.every_engine
def test_backspace_edits_a_word_before_enter():
    bombs = layout(WHEN, 10)
    with new_game() as page:
        page.press(*keys("10\nwx"), "Backspace", "Backspace", *keys("s\n"), "Control+d")
        page.wait_for(ENDED)
        game = page.game()
    assert game["output"].replace(CLEAR, "") == expected_game(bombs, ["s"])
    assert game["status"] == 1


def test_the_page_knows_main_returned_1337_and_offers_another_game():
    when, bombs, words = find_walk(20, onto_a_bomb)
    with new_game(when) as page:
        page.type("20 " + " ".join(words) + "\n")
        page.wait_for("() => minefieldPage.reading && minefieldPage.output.endsWith('program.\\n')")
        page.press(*keys("bye\n"))
        page.wait_for(ENDED)
        assert page.game()["status"] == 1337
        # The last word typed stays under the exit prompt, echoed as a terminal leaves it.
        assert page.screen() == DIED + EXIT_PROMPT + "bye"
        assert page.eval("() => document.getElementById('ended').hidden") is False
        assert "1337" in page.eval("() => document.getElementById('ended-text').textContent")
        page.eval("() => document.getElementById('again').click()")
        page.wait_for("p => window.minefieldPage && minefieldPage.reading && "
                      "minefieldPage.output === p", PROMPT)


@pytest.mark.every_engine
def test_ctrl_d_at_a_move_prompt_stops_the_game_with_status_1():
    with new_game() as page:
        page.press(*keys("10\n"))
        page.wait_for(screens_shown(1))
        page.press("Control+d")
        page.wait_for(ENDED)
        assert page.game()["status"] == 1
        assert "status 1)" in page.eval("() => document.getElementById('ended-text').textContent")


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
        page.wait_for("() => minefieldPage.cuesSounded === 1")
        page.wait_for("() => minefieldPage.loudness() > 0.01")  # in the page's audio graph
        page.type(" ".join(walk) + "\n")
        page.wait_for("() => minefieldPage.cuesSounded === 2")
        game = page.game()
        assert page.messages() == []
    out = game["output"]
    assert out.replace(CLEAR, "") == expected_game(bombs, ["hi"] + walk)
    (refusal, at_refusal), (outcome, at_outcome) = game["cues"]
    assert (refusal, outcome) == ("Assets/NO.wav", cue)
    # The buzz follows the board the refused word was typed at; the outcome cue follows the
    # outcome line and comes before the exit prompt.
    assert out[:at_refusal].endswith(MOVE_LINES) and out[:at_refusal].count(MOVE_LINES) == 1
    assert out[:at_outcome].endswith(line)


def test_without_assets_the_page_is_silent_and_shows_no_error():
    with new_game(with_assets=False) as page:
        page.press(*keys("10\nhi\n"))
        page.wait_for(screens_shown(2))
        page.wait_for("() => minefieldPage.cues.length === 1")
        time.sleep(0.5)  # time for the fetch to fail
        game = page.game()
        messages = page.messages()
        shown = page.eval("() => document.body.innerText")
    assert game["cuesSounded"] == 0 and game["errors"] == ""
    assert all(m.startswith(MISSING_FILE) for m in messages), messages
    assert "rror" not in shown


def test_no_word_is_lost_when_typed_faster_than_the_game_answers():
    bombs = layout(WHEN, 10)
    words = ["w", "a", "nope"] * 334
    with new_game() as page:
        page.type("10\n")
        # A thousand lines typed in one go, then a line of a thousand words pasted at once.
        page.eval("words => { for (const w of words) minefieldPage.type(w + '\\r'); }", words)
        page.type(" ".join(words) + "\n\x04")
        page.wait_for(ENDED, timeout_ms=120000)
        game = page.game()
    assert game["output"].replace(CLEAR, "") == expected_game(bombs, words + words)
    assert game["status"] == 1


def test_a_word_of_a_megabyte_is_read_whole():
    bombs = layout(WHEN, 10)
    word = "d" * 1_000_000
    with new_game() as page:
        page.type("10 " + word + " s\n\x04")
        page.wait_for(ENDED, timeout_ms=120000)
        game = page.game()
    assert game["output"].replace(CLEAR, "") == expected_game(bombs, [word, "s"])


# Counts, from inside the page, what its sound layer asks of Web Audio: decodes made, and cue
# sources playing at once. Every source loops, so a cue that is not cut off sounds on for ever.
AUDIO_WATCH = """
window.audioWatch = { decodes: 0, playing: 0, mostAtOnce: 0 };
const decode = BaseAudioContext.prototype.decodeAudioData;
BaseAudioContext.prototype.decodeAudioData = function (...args) {
  audioWatch.decodes += 1;
  return decode.apply(this, args);
};
const start = AudioBufferSourceNode.prototype.start;
const stop = AudioBufferSourceNode.prototype.stop;
AudioBufferSourceNode.prototype.start = function (...args) {
  this.loop = true;
  this.watched = true;
  audioWatch.playing += 1;
  audioWatch.mostAtOnce = Math.max(audioWatch.mostAtOnce, audioWatch.playing);
  return start.apply(this, args);
};
AudioBufferSourceNode.prototype.stop = function (...args) {
  if (this.watched) audioWatch.playing -= 1;
  this.watched = false;
  return stop.apply(this, args);
};
"""


def test_a_cue_is_fetched_and_decoded_once_and_cuts_off_the_one_still_sounding():
    with open_game(seconds(WHEN) * 1000, init=AUDIO_WATCH) as page:
        page.press(*keys("10\n"))
        for played in range(1, 5):  # four refusals, each while the last one still sounds
            page.press(*keys("hi\n"))
            page.wait_for(f"() => minefieldPage.cuesSounded === {played}")
        watch = page.eval("() => audioWatch")
        fetched = [url for url in page.requests() if url.endswith("/Assets/NO.wav")]
    assert (len(fetched), watch["decodes"]) == (1, 1)
    assert (watch["playing"], watch["mostAtOnce"]) == (1, 1)


# A paste, as a browser hands one to the text field (Firefox leaves out the data given to a
# paste made by a script: it is put on the event itself).
PASTE = """(text) => {
  const data = new DataTransfer();
  data.setData('text/plain', text);
  const paste = new ClipboardEvent('paste', { bubbles: true, cancelable: true });
  Object.defineProperty(paste, 'clipboardData', { value: data });
  document.getElementById('typing').dispatchEvent(paste);
}"""


@pytest.mark.every_engine
def test_a_paste_of_several_lines_hands_each_over_in_order_and_keeps_the_last_part():
    bombs = layout(WHEN, 10)  # column 0 holds no bomb
    with new_game() as page:
        page.press(*keys("1"))
        page.eval(PASTE, "0\r\ns\nhi s\nd")  # finishes the bomb answer, then three more lines
        page.wait_for(screens_shown(4))
        assert page.eval("() => document.getElementById('typing').value") == "d"
        page.press("Backspace", *keys("w\n"), "Control+d")
        page.wait_for(ENDED)
        game = page.game()
    assert game["output"].replace(CLEAR, "") == expected_game(bombs, ["s", "hi", "s", "w"])


@pytest.mark.every_engine
def test_ctrl_d_hands_over_a_line_with_something_typed_and_then_ends_the_input():
    bombs = layout(WHEN, 10)
    with new_game() as page:
        page.press(*keys("10\n"), *keys("s"), "Control+d")
        # The word is the game's, though not yet ended: only the end of the input ends it.
        page.wait_for("() => document.getElementById('typing').value === ''")
        page.press("Control+d")
        page.wait_for(ENDED)
        game = page.game()
    assert game["output"].replace(CLEAR, "") == expected_game(bombs, ["s"])
    assert game["status"] == 1


@pytest.mark.every_engine
def test_a_tap_on_the_screen_gives_the_field_its_focus_back():
    with new_game() as page:
        page.eval("() => document.getElementById('mute').focus()")
        assert not page.eval(f"() => {FIELD_FOCUSED}")
        page.eval("() => document.getElementById('screen').click()")
        assert page.eval(f"() => {FIELD_FOCUSED}")


def test_the_field_is_named_and_asks_a_phone_keyboard_for_plain_words():
    with new_game() as page:
        field = page.eval("""() => {
          const f = document.getElementById('typing');
          return Object.fromEntries(['aria-label', 'autocomplete', 'autocorrect',
            'autocapitalize', 'spellcheck', 'type'].map((a) => [a, f.getAttribute(a)]));
        }""")
    assert field == {"aria-label": "Your answer to the game, then Enter", "autocomplete": "off",
                     "autocorrect": "off", "autocapitalize": "none", "spellcheck": "false",
                     "type": "text"}


# Scripts and a style from elsewhere, and inline ones, put into the page; what the page's
# content policy refused of them, and whether the page's own style still holds.
INJECTED = """async (elsewhere) => {
  const refused = [];
  document.addEventListener('securitypolicyviolation',
                            (e) => refused.push(e.effectiveDirective || e.violatedDirective));
  const loaded = (element) => new Promise((resolve) => {
    element.onload = () => resolve('loaded');
    element.onerror = () => resolve('refused');
    setTimeout(() => resolve('no answer'), 5000);
    document.head.append(element);
  });
  const script = document.createElement('script');
  script.src = elsewhere + 'script.js';
  const sheet = document.createElement('link');
  sheet.rel = 'stylesheet';
  sheet.href = elsewhere + 'style.css';
  const results = { script: await loaded(script), sheet: await loaded(sheet) };
  const inline = document.createElement('script');
  inline.textContent = 'window.inlineRan = true;';
  document.head.append(inline);
  const style = document.createElement('style');
  style.textContent = 'body { display: none !important; }';
  document.head.append(style);
  await new Promise((resolve) => setTimeout(resolve, 200));
  results.inlineScriptRan = window.inlineRan === true;
  results.inlineStyleApplied = getComputedStyle(document.body).display === 'none';
  // The page's own style, inside it and named by the policy by its digest, is applied.
  results.ownStyleApplied = getComputedStyle(document.getElementById('terminal')).backgroundColor;
  results.refused = refused.map((d) => d.replace(/-elem$/, '')).sort();
  return results;
}"""


@pytest.mark.every_engine
def test_the_content_policy_refuses_scripts_and_styles_not_the_pages_own():
    # Another origin: the same server under another of this machine's names.
    elsewhere = server().url.replace("127.0.0.1", "localhost")
    with new_game() as page:
        found = page.eval(INJECTED, elsewhere)
        # The game under the policy plays on.
        page.press(*keys("10\n"))
        page.wait_for(screens_shown(1))
        assert page.game()["errors"] == ""
    assert found == {"script": "refused", "sheet": "refused", "inlineScriptRan": False,
                     "inlineStyleApplied": False, "ownStyleApplied": "rgb(0, 0, 0)",
                     "refused": ["script-src", "script-src", "style-src", "style-src"]}


def test_arrow_keys_move_as_the_direction_buttons_do():
    bombs = layout(WHEN, 10)  # column 0 holds no bomb
    with new_game() as page:
        page.press(*keys("10\n"), "ArrowDown", "ArrowRight", "ArrowLeft")
        # Something half typed is erased first: an arrow is always exactly one move.
        page.press(*keys("xy"), "ArrowDown", "Control+d")
        page.wait_for(ENDED)
        game = page.game()
    assert game["output"].replace(CLEAR, "") == expected_game(bombs, ["s", "d", "a", "s"])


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
            page.wait_for(f"() => {FIELD_FOCUSED}")
            page.press(*keys("12\ns\n"))
            # Both lines are in, and no game has asked for anything yet.
            assert page.eval("() => [minefieldPage.output, minefieldPage.reading]") == ["", False]
            site.let_go()
            page.wait_for(screens_shown(2))
            game = page.game()
    finally:
        site.let_go()
    assert game["output"].replace(CLEAR, "") == expected_game(bombs, ["s"])
    assert game["errors"] == ""


# Waits a tenth of a second for anything the last key set going, then tells how many boards
# the game has shown and whether it waits, and what the field holds.
SETTLED = """async () => {
  await new Promise((resolve) => setTimeout(resolve, 100));
  return [minefieldPage.output.split('Make a move').length - 1, minefieldPage.reading,
          document.getElementById('typing').value];
}"""


@pytest.mark.skipif(web_page.ENGINE != "chromium",
                    reason="only Chromium's driver composes with an input method")
def test_the_enter_that_ends_a_composition_keeps_the_text_and_hands_nothing_over():
    bombs = layout(WHEN, 10)
    with new_game() as page:
        page.press(*keys("10\n"))
        page.wait_for(screens_shown(1))
        page.compose("\u306b\u307b\u3093")  # "nihon", as a Japanese input method composes it
        assert page.eval(SETTLED) == [1, True, "\u306b\u307b\u3093"]
        page.press("Enter")  # a plain Enter hands the composed word over
        page.wait_for(screens_shown(2))
        game = page.game()
    assert game["output"].replace(CLEAR, "") == expected_game(bombs, ["\u306b\u307b\u3093"])


# What the player sees and the game has got: the screen, the field, the game's output, where
# the focus is.
SEEN = """() => ({ screen: document.getElementById('screen').textContent,
  field: document.getElementById('typing').value, output: minefieldPage.output,
  errors: minefieldPage.errors, focused: document.activeElement.id })"""


@pytest.mark.every_engine
def test_after_the_end_keys_a_paste_and_the_pad_change_nothing():
    with new_game() as page:
        page.eval("() => document.getElementById('pad-shown').click()")
        page.press(*keys("10\n"))
        page.wait_for(screens_shown(1))
        page.press("Control+d")
        page.wait_for(ENDED)
        ended = page.eval(SEEN)
        page.click("#typing")  # greyed: the click gives it no focus
        page.press("s", "ArrowDown", "Backspace")
        page.eval(PASTE, "w\nd\n")
        page.eval("() => document.querySelector('#pad .move-d').click()")
        assert page.eval(SETTLED)[2] == ""
        after = page.eval(SEEN)
    assert ended.pop("focused") == "again" and after.pop("focused") != "typing"
    assert after == ended
