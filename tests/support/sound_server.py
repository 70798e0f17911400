"""A private sound server that a test can hear through."""

import os
import subprocess
import threading
import time


BYTES_PER_SECOND = 44100 * 2 * 2  # the sink's rate: 44.1 kHz, two channels of 16 bits


class SoundServer:
    """A private PulseAudio server whose only sink writes into a FIFO; a thread reads it as a
    stream and counts the bytes that are not silence."""

    def __init__(self, folder):
        self.socket = folder / "native"
        fifo = folder / "sink"
        env = dict(os.environ, XDG_RUNTIME_DIR=str(folder), HOME=str(folder))
        env.pop("PULSE_SERVER", None)
        self.server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disallow-exit", "--disallow-module-loading",
             "-L", f"module-native-protocol-unix socket={self.socket} auth-anonymous=1",
             "-L", f"module-pipe-sink file={fifo} format=s16le rate=44100 channels=2"],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while not (self.socket.exists() and fifo.exists()):
            assert self.server.poll() is None, "the sound server did not start"
            assert time.monotonic() < deadline, "the sound server did not open its socket"
            time.sleep(0.05)
        self.fifo = os.open(fifo, os.O_RDONLY)
        self.heard = 0
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        # Read no faster than a sound card plays, so the sink plays in real time: a client
        # that waited for its sound to end would wait as long as it would on a real device.
        while True:
            chunk = os.read(self.fifo, BYTES_PER_SECOND // 50)
            if not chunk:
                return
            with self.lock:
                self.heard += len(chunk) - chunk.count(0)
            time.sleep(len(chunk) / BYTES_PER_SECOND)

    def sound_so_far(self):
        with self.lock:
            return self.heard

    def wait_for_sound(self, more_than=0, timeout=10):
        """Waits until more than `more_than` bytes of sound have been heard."""
        deadline = time.monotonic() + timeout
        while self.sound_so_far() <= more_than:
            assert time.monotonic() < deadline, "no sound was heard"
            time.sleep(0.01)

    def env(self):
        return {"PULSE_SERVER": f"unix:{self.socket}"}

    def stop(self):
        self.server.terminate()
        self.server.wait(timeout=20)
        self.reader.join(timeout=20)  # the FIFO ends with its only writer
        os.close(self.fifo)
