"""The game's web page, served from 127.0.0.1 and played in a browser engine: Debian's headless
Chromium (Playwright) or Firefox ESR (puppeteer-core over WebDriver BiDi) through
tests/support/web/driver.mjs, or WebKitGTK through its WebDriver (webkit_browser.py), as
MINEFIELD_ENGINE says. Every answer from a driver is waited for with a deadline."""

import http.server
import io
import json
import os
import pathlib
import select
import shutil
import subprocess
import tempfile
import threading
import time
import wave

from builds import built
from sound_server import SoundServer

SITE = os.environ.get("MINEFIELD_WEB_SITE", "")
ENGINE = os.environ.get("MINEFIELD_ENGINE", "chromium")  # "chromium", "firefox" or "webkit"
PROJECT = pathlib.Path(__file__).parents[3]
# The pad's direction buttons, by the word each types.
BUTTONS = {"w": "W forward", "a": "A left", "s": "S backward", "d": "D right"}
# What the page's end notice says: the game over, or stopped by the player (Ctrl+D) before it.
OVER, STOPPED = "Game over.", "You stopped the game."
# Where screenshots and figures are kept for a person to look at.
ARTEFACTS = pathlib.Path(os.environ.get("MINEFIELD_ARTEFACTS", tempfile.gettempdir()))
# The browser's own line about a cue file the server does not have.
MISSING_FILE = "error: Failed to load resource: the server responded with a status of 404"
DRIVER_TIMEOUT = 60  # seconds any one request to the browser may take
# Everything the tests run in the page, by name: one object of functions of one argument.
IN_PAGE = (pathlib.Path(__file__).parent / "in-page.js").read_text()


def in_page(name):
    """The text of the in-page function `name`, for a driver to call with one argument."""
    return f"({IN_PAGE}).{name}"


def in_page_first(name):
    """A script that runs the in-page function `name` before the page's own scripts."""
    return f"({IN_PAGE}).{name}();"


# What the tests serve beside the site: the observer put into every page served (see
# with_observer); tools loaded into the page from npm, a screen reader that reports what it
# would say and an accessibility checker; a phone-sized frame for WebKit.
OBSERVER = "/test-tools/page-observer.js"
TEST_TOOLS = {
    OBSERVER: "tools/page-observer.js",
    "/test-tools/virtual-screen-reader.js":
        "node_modules/@guidepup/virtual-screen-reader/lib/esm/index.browser.js",
    "/test-tools/axe.js": "node_modules/axe-core/axe.min.js",
    "/test-tools/phone.html": "tests/support/web/phone.html",
}


# The site with something wrong, under a folder of the same name: the files missing from it
# ("silent": the cues), missing until the test mends the site, cut short, or cut off by the
# network going away.
BROKEN = {
    "silent": {"missing": "/Assets/"},
    "no-wasm": {"missing": "/minefield.wasm"},
    "wasm-until-mended": {"missing": "/minefield.wasm", "mendable": True},
    "no-js": {"missing": "/minefield.js"},
    "truncated-wasm": {"truncated": "/minefield.wasm"},
    "network-gone": {"cut off": "/minefield.wasm"},
    "slow-wasm": {"held": "/minefield.wasm"},  # sent only once the test lets it go
}
HELD_AT_MOST = 60  # seconds a held file waits for the test to let it go


def with_observer(page):
    """The page's HTML with the observer's script before its own first script: inside the
    page's content policy, which allows the site's own files, and run before anything else of
    the page is."""
    first_script = page.index(b"<script")
    return page[:first_script] + f'<script src="{OBSERVER}"></script>\n  '.encode() + \
        page[first_script:]


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the site, each page with the observer in it; under a folder named in BROKEN the
    same site with that fault; under /test-tools/ the tests' own tools. Once the server is cut
    off, nothing of the site is answered."""

    def translate_path(self, path):
        # The site served now, read at every request: a connection kept open from before a
        # new build was put in place gets the new build too.
        self.directory = str(self.server.site)
        bare = path.split("?", 1)[0]
        if bare in TEST_TOOLS:
            return str(PROJECT / TEST_TOOLS[bare])
        fault, path = self.fault(path)
        if fault.get("missing") and path.startswith(fault["missing"]):
            return os.path.join(self.directory, "no-such-folder", "no-such-file")
        return super().translate_path(path)

    def fault(self, path):
        """What is wrong under the folder `path` is in, and the path within the site."""
        folder, _, rest = path.lstrip("/").partition("/")
        if folder not in BROKEN:
            return {}, path
        fault = BROKEN[folder]
        return ({} if fault.get("mendable") and self.server.mended.is_set() else fault), "/" + rest

    def send_head(self):
        page = pathlib.Path(self.translate_path(self.path))
        if page.is_dir() and self.path.split("?", 1)[0].endswith("/"):
            page = page / "index.html"
        if page.name != "index.html" or not page.is_file():
            return super().send_head()
        observed = with_observer(page.read_bytes())
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(observed)))
        self.end_headers()
        return io.BytesIO(observed)

    def do_GET(self):
        if self.server.cut_off.is_set() and self.path.split("?", 1)[0] not in TEST_TOOLS:
            self.close_connection = True  # the network gone: no answer at all
            return
        fault, path = self.fault(self.path.split("?", 1)[0])
        if path == fault.get("held"):
            with self.server.lock:
                self.server.holding += 1
            try:
                self.server.let_go.wait(HELD_AT_MOST)
            finally:
                with self.server.lock:
                    self.server.holding -= 1
        if path == fault.get("cut off"):
            self.close_connection = True  # the connection dropped before any answer
            return
        if path == fault.get("truncated"):
            data = pathlib.Path(self.translate_path(self.path)).read_bytes()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Length", str(len(data) // 2))
            self.end_headers()
            self.wfile.write(data[:len(data) // 2])
            return
        super().do_GET()

    def end_headers(self):
        if self.server.kept_for is not None:
            self.send_header("Cache-Control", f"max-age={self.server.kept_for}")
        super().end_headers()

    def log_message(self, *args):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a page closed while a file was on its way: nothing to tell


class Server:
    """A static web server for `site` on a free port of 127.0.0.1, in a thread. Its `site` may
    be changed while it runs: a new build at the same address. `kept_for`: the seconds a
    browser may keep each answer without asking again (Cache-Control's max-age), as static
    hosts tell it; None for no word on it (a browser then keeps a file for a share of its age
    since it last changed)."""

    def __init__(self, site, kept_for=None):
        built(os.path.join(site, "index.html"), "web")
        self.httpd = QuietServer(("127.0.0.1", 0), SiteHandler)
        self.httpd.let_go = threading.Event()  # held files are sent once it is set
        self.httpd.holding = 0  # requests for a held file waiting to be let go
        self.httpd.mended = threading.Event()  # set: a fault that can be mended is gone
        self.httpd.cut_off = threading.Event()  # set: the site's files are answered no more
        self.httpd.lock = threading.Lock()
        self.httpd.kept_for = kept_for
        self.site = site
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def site(self):
        return self.httpd.site

    @site.setter
    def site(self, folder):
        self.httpd.site = folder

    def hold(self):
        """From now on the files BROKEN names as held are sent only after let_go()."""
        self.httpd.let_go.clear()

    def let_go(self):
        self.httpd.let_go.set()

    def holding(self, within=10):
        """Whether a request for a held file waits for let_go(), asked within `within` seconds."""
        deadline = time.monotonic() + within
        while True:
            with self.httpd.lock:
                if self.httpd.holding > 0:
                    return True
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)

    def mend(self):
        """From now on the faults BROKEN marks as mendable are gone: the whole site is served."""
        self.httpd.mended.set()

    def cut_off(self):
        """From now on nothing of the site answers, as with the network gone; the tests' own
        tools, the observer among them, still come."""
        self.httpd.cut_off.set()

    def stop(self):
        self.httpd.let_go.set()
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless Chromium or Firefox for a whole test run, driven through the driver
    process."""

    def __init__(self, engine=ENGINE, shown=False, env=None):
        """`shown`: in a window on the display of `env`, open to its screen reader."""
        self.driver = subprocess.Popen(
            ["node", str(PROJECT / "tests/support/web/driver.mjs"), engine,
             *(["shown"] if shown else [])],
            cwd=PROJECT, env=env,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        assert self._answer().get("ready"), "the browser driver did not start"

    def _answer(self):
        ready, _, _ = select.select([self.driver.stdout], [], [], DRIVER_TIMEOUT)
        assert ready, f"the browser driver gave no answer within {DRIVER_TIMEOUT} s"
        line = self.driver.stdout.readline()
        assert line, f"the browser driver ended: {self.driver.stderr.read()}"
        return json.loads(line)

    def ask(self, **request):
        self.driver.stdin.write(json.dumps(request) + "\n")
        self.driver.stdin.flush()
        reply = self._answer()
        assert "error" not in reply, reply["error"]
        return reply

    def open(self, url, clock_ms=None, **options):
        """A new page at `url`; `options` as the driver takes them (device, width, height,
        init, context: a page whose browser context the new page shares)."""
        if isinstance(options.get("context"), Page):
            options["context"] = options["context"].number
        return Page(self, self.ask(do="open", url=url, clock=clock_ms, **options)["page"])

    def stop(self):
        self.driver.stdin.close()
        try:
            self.driver.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.driver.kill()
            self.driver.wait()


class WebKit(Browser):
    """WebKitGTK, driven from here: the same requests, answered in this process."""

    def __init__(self):
        from webkit_browser import WebKitBrowser  # Selenium, needed for WebKit alone
        self.engine = WebKitBrowser()

    def ask(self, **request):
        return self.engine.ask(**request)

    def stop(self):
        self.engine.stop()


class Page:
    """One tab holding the game."""

    def __init__(self, browser, number):
        self.browser, self.number = browser, number

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.browser.ask(do="close", page=self.number)

    def eval(self, script, arg=None):
        return self.browser.ask(do="eval", page=self.number, script=script, arg=arg)["value"]

    def wait_for(self, script, arg=None, timeout_ms=20000):
        self.browser.ask(do="waitFor", page=self.number, script=script, arg=arg,
                         timeout=timeout_ms)

    def run(self, name, arg=None):
        """Runs the in-page function `name` (in-page.js) with `arg`; its answer."""
        return self.eval(in_page(name), arg)

    def until(self, name, arg=None, timeout_ms=20000):
        """Waits until the in-page function `name` (in-page.js) answers true for `arg`."""
        self.wait_for(in_page(name), arg, timeout_ms)

    def press(self, *keys):
        self.browser.ask(do="press", page=self.number, keys=list(keys))

    def type(self, text):
        """Types `text` into the page's text field (in-page.js's type): a newline is the Enter
        key."""
        self.run("type", text.replace("\n", "\r"))

    def screen(self):
        """The lines the page's screen shows now."""
        return self.run("screen")

    def shows(self, lines):
        """Waits until the page's screen shows exactly `lines`."""
        self.until("shows", lines.rstrip("\n"))

    def game(self):
        """What is seen of the game: output, clears, errors, status, cues, cuesSounded
        (in-page.js's game); and the transcript, its output, which a console's would be but
        for the clear sequences: the page clears its screen by a call, not by bytes."""
        game = self.run("game")
        game["transcript"] = game["output"]
        return game

    def ended(self, timeout_ms=20000):
        """Waits for the game to end; then what is seen of it, as game() tells it."""
        self.until("ended", timeout_ms=timeout_ms)
        return self.game()

    def loudest_of_cue(self, count, name):
        """The loudest the page's audio gets over the whole of the `count`th cue it starts,
        whose sound is the site's Assets/`name`, for as long as its file says it lasts."""
        with wave.open(os.path.join(SITE, "Assets", name)) as sound:
            lasts_ms = 1000 * sound.getnframes() / sound.getframerate()
        return self.run("loudestOfCue", [count, lasts_ms])

    def loop_cues(self):
        """From now on every cue sounds until the next one cuts it off, so that a check of what
        reaches the speakers finds it however late it comes on a busy machine."""
        self.run("loopCues")

    def messages(self):
        return self.browser.ask(do="messages", page=self.number)["value"]

    def click(self, name):
        """The mouse clicked at the middle of the page's element `name` (in-page.js names
        them), as a player clicks it."""
        self.browser.ask(do="click", page=self.number, selector=self.run("selector", name))

    def compose(self, text):
        """An input method's composition of `text` in the focused field, ended by Enter."""
        self.browser.ask(do="compose", page=self.number, text=text)

    def tap(self, *names, within=None):
        """A finger's tap on each button named, one after another; `within`: a CSS selector
        of where the button is, where two have that name."""
        for name in names:
            self.browser.ask(do="tap", page=self.number, name=name, within=within)

    def reload(self):
        self.browser.ask(do="reload", page=self.number)

    def goto(self, url):
        self.browser.ask(do="goto", page=self.number, url=url)

    def requests(self):
        """Every address the page has asked for, in order."""
        return self.browser.ask(do="requests", page=self.number)["value"]

    def screenshot(self, path):
        self.browser.ask(do="screenshot", page=self.number, path=str(path))

    def text(self):
        """The text the page shows, read even where its scripts are off."""
        return self.browser.ask(do="text", page=self.number)["value"]


_browser, _server, _speakers = None, None, None


def browser():
    """The browser, started for the first game in a page and kept to the end of the run.
    Firefox and WebKit play sound only through a sound server: they get a private one."""
    global _browser, _speakers
    if _browser is None:
        if ENGINE != "chromium":
            _speakers = SoundServer(pathlib.Path(tempfile.mkdtemp(prefix="minefield-speakers-")))
            os.environ.update(_speakers.env())
        _browser = WebKit() if ENGINE == "webkit" else Browser()
    return _browser


def server():
    """The server of the built page, started with the first game in it."""
    global _server
    if _server is None:
        _server = Server(SITE)
    return _server


def stop():
    try:
        if _browser is not None:
            _browser.stop()
    finally:
        if _server is not None:
            _server.stop()
        if _speakers is not None:
            _speakers.stop()
            shutil.rmtree(_speakers.socket.parent, ignore_errors=True)


def open_game(when_ms, with_assets=True, site=None, **options):
    """A page holding a new game whose clock stands at `when_ms`, waiting at the bomb prompt;
    from the built page, or from the page at the address `site`; `options` as Browser.open
    takes them."""
    url = site or server().url + ("" if with_assets else "silent/")
    page = browser().open(url, when_ms, **options)
    page.until("reading")
    return page


def play(stdin, when_ms, with_assets=True):
    """Types `stdin` into a new game, then ends the input with Ctrl+D as a terminal does (twice
    after a line not yet ended: once to hand it over, once more for the end). Returns
    (output without the clear sequences, errors, exit status as a POSIX parent would see it)."""
    with open_game(when_ms, with_assets) as page:
        ends_a_line = stdin == "" or stdin.endswith("\n")
        page.type(stdin + ("\x04" if ends_a_line else "\x04\x04"))
        game = page.ended()
        errors = game["errors"] + "".join(f"{m}\n" for m in page.messages()
                                          if with_assets or not m.startswith(MISSING_FILE))
    return game["transcript"], errors, game["status"] & 0xFF
