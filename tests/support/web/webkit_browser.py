"""WebKit, the engine of every browser on an iPhone, as Debian has it: WebKitGTK's MiniBrowser,
driven through its WebDriver (WebKitWebDriver) by Selenium. It answers the requests that
driver.mjs answers for Chromium and Firefox, so a test does not know which engine it
plays in. What plain WebDriver cannot do here:
- run a script before the page's own: the clock is frozen as soon as the page has loaded,
  which is before the bomb answer, the only moment the game reads it;
- make the window narrower than MiniBrowser's toolbar (about 450 px): a phone's width is a
  frame of that size, and the requests then act inside the frame;
- report the console: a page's messages are the errors it raised after loading;
- compose with an input method, or run a script in a page whose files are still on their
  way (a page opened "until" "domcontentloaded")."""

import json
import time
import urllib.parse
import warnings

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options

from web_page import in_page

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
DESKTOP = (1000, 700)
KEYS = {"Enter": Keys.ENTER, "Backspace": Keys.BACKSPACE, "Control": Keys.CONTROL,
        "Alt": Keys.ALT, "Shift": Keys.SHIFT, "ArrowUp": Keys.ARROW_UP,
        "ArrowDown": Keys.ARROW_DOWN, "ArrowLeft": Keys.ARROW_LEFT,
        "ArrowRight": Keys.ARROW_RIGHT}

# A script of the tests, the text of a function of one argument, run in the page as part of
# WebDriver's own script (the page's policy allows no eval); its value, awaited, comes back as
# {"value": ...}, a failure as {"error": ...}.
RUN = """const [arg, done] = arguments;
Promise.resolve().then(() => (SCRIPT)(arg)).then(
  (value) => done({ value: value === undefined ? null : value }),
  (error) => done({ error: String(error && error.message ? error.message : error) }));"""
# What the page raises, kept for "messages".
WATCH_ERRORS = """() => {
  if (window.pageErrors) return;
  window.pageErrors = [];
  addEventListener('error', (e) => pageErrors.push(`uncaught: ${e.message}`));
  addEventListener('unhandledrejection', (e) => pageErrors.push(`uncaught: ${e.reason}`));
}"""


class Opened:
    """One page: a MiniBrowser session of its own, perhaps looking into a phone-sized frame."""

    def __init__(self, request):
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        with warnings.catch_warnings():  # Debian's Selenium warns of its own defaults
            warnings.simplefilter("ignore", DeprecationWarning)
            self.driver = webdriver.WebKitGTK(options=options, service_log_path="/dev/null")
        self.driver.set_script_timeout(120)
        self.clock = request.get("clock")
        self.framed = bool(request.get("width"))
        self.driver.set_window_size(*DESKTOP)
        url = request["url"]
        if self.framed:
            query = urllib.parse.urlencode({"src": url, "width": request["width"],
                                            "height": request.get("height") or 700})
            url = urllib.parse.urljoin(url, f"/test-tools/phone.html?{query}")
        self.load(lambda: self.driver.get(url))

    def load(self, how):
        how()
        if self.framed:
            self.driver.switch_to.default_content()
            self.driver.switch_to.frame(self.driver.find_element(By.ID, "phone"))
            self.until("() => document.readyState === 'complete' && window.observed", 20000)
        self.run(WATCH_ERRORS)
        if self.clock is not None:
            self.run(in_page("freezeClock"), int(self.clock))

    def run(self, script, arg=None):
        answer = self.driver.execute_async_script(RUN.replace("SCRIPT", script), arg)
        if "error" in answer:
            raise AssertionError(answer["error"])
        return answer["value"]

    def until(self, script, timeout_ms, arg=None):
        deadline = time.monotonic() + timeout_ms / 1000
        while True:
            try:
                if self.run(script, arg):
                    return
            except (AssertionError, WebDriverException):
                if time.monotonic() > deadline:
                    raise
            if time.monotonic() > deadline:
                raise AssertionError(f"not within {timeout_ms} ms: {script[:200]}")
            time.sleep(0.01)

    def press(self, key):
        actions = ActionChains(self.driver)
        *modifiers, pressed = key.split("+") if len(key) > 1 else [key]
        for modifier in modifiers:
            actions.key_down(KEYS[modifier])
        actions.send_keys(KEYS.get(pressed, pressed))
        for modifier in reversed(modifiers):
            actions.key_up(KEYS[modifier])
        actions.perform()

    def click(self, selector):
        element = self.driver.find_element(By.CSS_SELECTOR, selector)
        ActionChains(self.driver).move_to_element(element).click().perform()

    def tap(self, name, within):
        button = self.driver.execute_script(f"return ({in_page('button')})(arguments[0]);",
                                            [name, within])
        assert button is not None, f"no button {name}"
        button.click()


class WebKitBrowser:
    """Answers the driver's requests (see driver.mjs) in WebKit."""

    def __init__(self):
        self.pages = {}
        self.next_page = 1

    def ask(self, **request):
        do = request["do"]
        if do == "open":
            assert not request.get("context"), "WebKit pages share no browser context here"
            assert not request.get("init") and not request.get("device"), \
                "WebKit runs no script before the page's own and emulates no device"
            number = self.next_page
            self.next_page += 1
            self.pages[number] = Opened(request)
            return {"page": number}
        page = self.pages[request["page"]]
        if do == "eval":
            return {"value": page.run(request["script"], request.get("arg"))}
        if do == "waitFor":
            page.until(request["script"], request.get("timeout") or 20000, request.get("arg"))
        elif do == "press":
            for key in request["keys"]:
                page.press(key)
        elif do == "tap":
            page.tap(request["name"], request.get("within"))
        elif do == "click":
            page.click(request["selector"])
        elif do == "reload":
            page.load(page.driver.refresh)
        elif do == "goto":
            page.framed = False
            page.load(lambda: page.driver.get(request["url"]))
        elif do == "screenshot":
            page.driver.save_screenshot(request["path"])
        elif do == "text":
            return {"value": page.driver.find_element(By.TAG_NAME, "body").text}
        elif do == "messages":
            return {"value": page.run("() => window.pageErrors || []")}
        elif do == "close":
            page.driver.quit()
            del self.pages[request["page"]]
        else:
            raise AssertionError(f"WebKit cannot do {json.dumps(request)[:200]} here")
        return {}

    def stop(self):
        for page in self.pages.values():
            page.driver.quit()
        self.pages.clear()
