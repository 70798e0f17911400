"""Orca, GNOME's screen reader, listening on a desktop of the tests' own: a virtual display
(Xvfb), a private D-Bus session with the accessibility bus, speech-dispatcher speaking through a
module of ours that writes each utterance to a file (its sound output libao's null driver), and
Orca writing everything it speaks to its debug file. Keys go to the focused window through
xdotool, as a player types them. Every process started here, and every one those start (the
accessibility bus, speech-dispatcher, which outlives the D-Bus session), carries a mark in its
environment: all of them are found by it and ended by process id."""

import ctypes
import os
import re
import secrets
import signal
import subprocess
import time

# One utterance of Orca's debug file: its time of day, then its text, which may run over lines.
SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'\s*\[?\{",
                    re.MULTILINE | re.DOTALL)
# Orca itself, with its debug file written a line at a time: Orca leaves it to Python's default
# buffer, which holds back the last few kilobytes, the last utterances among them, until more come.
# And without reading a page through on its load (a preference of Orca's): that reading goes on
# as the speech module reports its progress, which the desktop's never does, so Orca would stay
# in it whenever a page loaded before its field had the focus, and keep the field out of focus
# mode, its keys taken for Orca's own.
ORCA = """
import builtins, runpy, sys
import orca.settings
orca.settings.sayAllOnLoad = False
debug_file = sys.argv[-1]
opened = builtins.open
def open_line_by_line(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        return opened(file, mode, buffering=1)
    return opened(file, mode, *args, **kwargs)
builtins.open = open_line_by_line
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""
LINE_START = "\n" + " " * 18  # how the debug file starts each later line of an utterance
MARK = "MINEFIELD_ORCA_DESKTOP"  # the environment variable every process of a desktop carries
WAIT_S = 30    # seconds anything here waits at most
PR_SET_CHILD_SUBREAPER = 36  # prctl's option that makes a process adopt its orphaned offspring


class Said:
    """One utterance: `at`, seconds since midnight by the machine's clock, and its `text`."""

    def __init__(self, at, text):
        self.at, self.text = at, text

    def __repr__(self):
        return repr(self.text)


class Desktop:
    """A desktop with Orca running on it, in `folder`."""

    def __init__(self, folder):
        self.folder = folder
        self.mark = secrets.token_hex(8)
        home = folder / "home"
        config = folder / "config"
        runtime = folder / "runtime"
        for made in (home, config / "speech-dispatcher/modules", runtime):
            made.mkdir(parents=True)
        runtime.chmod(0o700)
        self.debug_file = folder / "orca-debug.txt"
        self.synthesised = folder / "synthesised.txt"  # what speech-dispatcher was handed
        (home / ".libao").write_text("default_driver=null\n")
        (config / "speech-dispatcher/speechd.conf").write_text(
            'AudioOutputMethod "libao"\n'
            'AddModule "capture" "sd_generic" "capture.conf"\n'
            "DefaultModule capture\n")
        (config / "speech-dispatcher/modules/capture.conf").write_text(
            f"GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> {self.synthesised}\"\n"
            'AddVoice "en" "MALE1" "capture"\n')
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith(("DBUS_", "XDG_", "WAYLAND_", "DISPLAY"))}
        self.env.update({MARK: self.mark, "HOME": str(home), "XDG_CONFIG_HOME": str(config),
                         "XDG_RUNTIME_DIR": str(runtime), "XDG_CACHE_HOME": str(folder / "cache"),
                         "XDG_DATA_HOME": str(folder / "data"), "GSETTINGS_BACKEND": "dconf",
                         "GNOME_ACCESSIBILITY": "1"})
        self.started = []

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        # The processes that leave their parent (the accessibility bus, speech-dispatcher) are
        # adopted here rather than by the machine's first process, which may never reap them:
        # Orca takes an unreaped one of its own for another screen reader running.
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self.env["DISPLAY"] = self.start_display()
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1"], env=self.env, capture_output=True, text=True,
                             check=True, timeout=WAIT_S)
        address, pid = bus.stdout.split()
        self.started.append(int(pid))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        for schema, key in (("org.gnome.desktop.interface", "toolkit-accessibility"),
                            ("org.gnome.desktop.a11y.applications", "screen-reader-enabled")):
            self.run(["gsettings", "set", schema, key, "true"])
        # Not --replace: that would end any other Orca of this user, a player's own among them.
        self.launch(["/usr/bin/python3", "-c", ORCA, "--debug-file", str(self.debug_file)])
        self.until_said(lambda said: said.text == "Screen reader on.")

    def start_display(self):
        """Xvfb on a free display, which it names once it is ready."""
        read, write = os.pipe()
        try:
            self.launch(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24",
                         "-nolisten", "tcp"], pass_fds=(write,))
            os.close(write)
            write = None
            number = b""
            while not number.endswith(b"\n"):
                chunk = os.read(read, 16)
                assert chunk, "Xvfb ended before it named its display"
                number += chunk
        finally:
            os.close(read)
            if write is not None:
                os.close(write)
        return ":" + number.decode().strip()

    def run(self, command):
        subprocess.run(command, env=self.env, check=True, timeout=WAIT_S,
                       stdin=subprocess.DEVNULL, capture_output=True)

    def launch(self, command, cwd=None, env=None, **options):
        """Starts `command` on this desktop, its output kept in this desktop's folder."""
        log = open(self.folder / f"{os.path.basename(command[0])}.log", "ab")
        process = subprocess.Popen(command, cwd=cwd, env=dict(self.env, **(env or {})),
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=log, **options)
        log.close()
        self.started.append(process.pid)
        return process

    def stop(self):
        """Ends every process of this desktop by its id, however it was started."""
        for sig in (signal.SIGTERM, signal.SIGKILL):
            pids = set(self.started) | self.marked()
            for pid in pids:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline and any(alive(pid) for pid in pids):
                time.sleep(0.05)
        reap()

    def marked(self):
        """The processes whose environment carries this desktop's mark."""
        found = set()
        wanted = f"{MARK}={self.mark}".encode()
        for entry in os.listdir("/proc"):
            if entry.isdigit() and int(entry) != os.getpid():
                try:
                    with open(f"/proc/{entry}/environ", "rb") as environ:
                        if wanted in environ.read().split(b"\0"):
                            found.add(int(entry))
                except OSError:
                    pass  # gone, or not ours to read
        return found

    # ---- Windows and keys ----------------------------------------------------------------

    def focus(self, window_class):
        """Gives the keyboard to the shown window of that class, as a window manager would when
        a player clicks it: the window then tells Orca it is active."""
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class",
                                window_class], env=self.env, capture_output=True, text=True,
                               check=True, timeout=WAIT_S)
        window = found.stdout.split()[-1]
        self.run(["xdotool", "windowfocus", "--sync", window])

    def type(self, text):
        """Types `text` into the focused window, a key at a time as a person types; a newline
        is the Return key. Returns the machine's time of day of the last key, in seconds."""
        for line, ending in re.findall(r"([^\n]*)(\n?)", text):
            if line:
                self.run(["xdotool", "type", "--delay", "60", line])
            if ending:
                self.run(["xdotool", "key", "Return"])
        return seconds_of_day()

    def key(self, *names):
        """Presses keys by xdotool's names ("alt+r", "Tab"); returns the time of the last."""
        for name in names:
            self.run(["xdotool", "key", name])
        return seconds_of_day()

    # ---- What Orca said -----------------------------------------------------------------

    def said(self):
        """Everything Orca has spoken, in order."""
        try:
            text = self.debug_file.read_text(errors="replace")
        except FileNotFoundError:
            return []
        return [Said(int(h) * 3600 + int(m) * 60 + float(s), spoken.replace(LINE_START, "\n"))
                for h, m, s, spoken in SPOKEN.findall(text)]

    def handed_to_speech(self):
        """Everything Orca handed to speech-dispatcher, which the desktop's speech module
        writes down as it would synthesise it: one text, every run of spaces and line ends one
        space."""
        try:
            return " ".join(self.synthesised.read_text(errors="replace").split())
        except FileNotFoundError:
            return ""

    def until_said(self, wanted, after=0, timeout=WAIT_S):
        """Waits until Orca speaks an utterance, past the first `after`, for which `wanted`
        holds; returns it."""
        deadline = time.monotonic() + timeout
        while True:
            for said in self.said()[after:]:
                if wanted(said):
                    return said
            assert time.monotonic() < deadline, \
                f"Orca did not say it within {timeout} s; it said last: {self.last_said()}"
            time.sleep(0.1)

    def until_heard(self, texts, after=0, handed=(), handed_after=0, timeout=WAIT_S):
        """Waits until what Orca said past its first `after` utterances holds each of `texts` in
        order, and what it handed to speech past its first `handed_after` characters each of
        `handed`; every run of spaces and line ends counts as one space. Orca speaks its events
        in the order they came, so the last of `texts` is the proof that all before it was
        said. Returns the utterances past `after`."""
        texts = [" ".join(text.split()) for text in texts]
        handed = [" ".join(text.split()) for text in handed]
        deadline = time.monotonic() + timeout
        while True:
            said = self.said()[after:]
            left = missing_in_order(texts, heard(said))
            if left is None:
                left = missing_in_order(handed, self.handed_to_speech()[handed_after:])
                if left is None:
                    return said
            assert time.monotonic() < deadline, \
                f"Orca did not say {left!r} within {timeout} s; it said last: {self.last_said()}"
            time.sleep(0.1)

    def last_said(self, count=15):
        return [said.text for said in self.said()[-count:]]


def heard(said):
    """What was said, as one text, every run of spaces and line ends one space."""
    return " ".join(" ".join(s.text.split()) for s in said)


def missing_in_order(texts, text):
    """The first of `texts` not found in `text` after the one before it; None if none is."""
    at = 0
    for wanted in texts:
        found = text.find(wanted, at)
        if found < 0:
            return wanted
        at = found + len(wanted)
    return None


def reap():
    """Collects the exit of every child that has ended, adopted ones included."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False


def seconds_of_day():
    """The machine's time of day in seconds, as Orca's debug file stamps its lines."""
    now = time.time()
    local = time.localtime(now)
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + now % 1
