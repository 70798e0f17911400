import os
import shutil
import subprocess
import tempfile

import pytest

import web_page
from builds import built
from rules import TARGET
from runners import GAME, WINE, WINE_FAILURES, make_wine_prefix, wine_server
from sound_server import SoundServer


# A player's own ACCESSIBLE would have every game read aloud: the tests ask for it where they
# mean it, and every other game is drawn.
os.environ.pop("ACCESSIBLE", None)

LONG_TEXT = 10_000  # characters beyond which a failed comparison shows no full diff


def pytest_assertrepr_compare(op, left, right):
    """A failed == between transcripts of megabytes names the first line that differs and the
    lengths: pytest's own diff of such texts takes tens of seconds and fills the log."""
    pair = differing_long_texts(left, right) if op == "==" else None
    if pair is None:
        return None
    left, right = pair
    left_lines, right_lines = left.splitlines(keepends=True), right.splitlines(keepends=True)
    line = next((i for i, (a, b) in enumerate(zip(left_lines, right_lines)) if a != b),
                min(len(left_lines), len(right_lines)))

    def shown(lines):
        return repr(lines[line][:200]) if line < len(lines) else "(no more lines)"
    return [f"long texts differ: {len(left)} against {len(right)} characters, "
            f"{len(left_lines)} against {len(right_lines)} lines",
            f"first difference at line {line + 1}:",
            f"  left:  {shown(left_lines)}",
            f"  right: {shown(right_lines)}"]


def differing_long_texts(left, right):
    """The first pair of differing texts, at least one of them long, in two texts or two
    tuples (a game's transcript, error output and status); None where there is none."""
    if isinstance(left, (str, bytes)) and type(left) is type(right):
        return (left, right) if max(len(left), len(right)) > LONG_TEXT else None
    if isinstance(left, tuple) and isinstance(right, tuple) and len(left) == len(right):
        for a, b in zip(left, right):
            if a != b:
                return differing_long_texts(a, b)
    return None


def pytest_terminal_summary(terminalreporter):
    """Every game played again because Wine itself killed it, in the run's summary, so that a
    run that needed replays says so however it ended; and added to the build's list of them,
    which a whole test run shows even where the test passed and its output is not shown."""
    if WINE_FAILURES:
        terminalreporter.section(f"Wine's own failures: {len(WINE_FAILURES)} replays")
        for failure in WINE_FAILURES:
            terminalreporter.line(failure)
        if os.environ.get("MINEFIELD_WINE_REPLAYS"):
            with open(os.environ["MINEFIELD_WINE_REPLAYS"], "a") as replays:
                replays.writelines(f"{failure}\n" for failure in WINE_FAILURES)


@pytest.fixture(scope="session")
def wine():
    """One Wine prefix for the whole run, made before the first game, with a wineserver kept
    alive (on the real clock) until the last game has ended."""
    prefix = os.environ.get("WINEPREFIX") or os.path.join(tempfile.gettempdir(), "minefield-wine")
    os.environ.update(make_wine_prefix(prefix))
    env = dict(os.environ)
    with wine_server(env):
        # The first program of a session starts Wine's own services, which live on with the
        # server; start them here, holding none of the pipes a game's output is read from.
        subprocess.run([WINE, "cmd", "/c", "exit"], env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        yield


@pytest.fixture(autouse=True)
def wine_for_windows_games(request):
    if TARGET == "windows":
        built(GAME, "windows-x64")
        request.getfixturevalue("wine")


@pytest.fixture(scope="session", autouse=True)
def browser_closed_at_the_end():
    """The browser for games in the web page starts with the first of them; it ends here."""
    yield
    web_page.stop()


@pytest.fixture
def game_folder(tmp_path):
    """An empty working folder: the game finds no Assets there and plays without sound."""
    folder = tmp_path / "silent"
    folder.mkdir()
    return folder


@pytest.fixture
def folder_with_assets(tmp_path):
    """A working folder holding a copy of the game's Assets."""
    folder = tmp_path / "with-assets"
    shutil.copytree(os.environ["MINEFIELD_ASSETS"], folder / "Assets")
    return folder


@pytest.fixture
def new_sound_server(tmp_path_factory):
    """Starts a sound server of its own at each call, so that a game that must stay silent is
    heard apart from the twin that shows it could have sounded; each is stopped at the end."""
    servers = []

    def start():
        servers.append(SoundServer(tmp_path_factory.mktemp("sound")))
        return servers[-1]
    yield start
    for server in servers:
        server.stop()


@pytest.fixture
def sound_server(new_sound_server):
    return new_sound_server()
