"""Runs the shipped program as a player's shell would: a separate process, reached only through
its flags, the automation driver on stdin/stdout, its save file and its screenshots."""

import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import tempfile
import unittest
import zlib
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]

# Generous bounds: a hung program fails its case instead of the whole run.
RUN_TIMEOUT = 240
REPLY_TIMEOUT = 120


def program_path_in_makefile():
    """The program `make play` runs, as the Makefile names it."""
    makefile = (SOURCE / "Makefile").read_text()
    play = re.search(r"^play:.*?(?=^\S)", makefile + "\nend:", re.S | re.M)
    if not play:
        raise AssertionError("the Makefile has no play target")
    found = re.search(r"^\t(?:\./)?(build/\S+/cabyard)\b", play.group(0), re.M)
    if not found:
        raise AssertionError("the Makefile's play target runs no build/<preset>/cabyard")
    return found.group(1)


def program_paths_in_readme():
    return sorted(set(re.findall(r"(?<![\w/])(build/[\w-]+/cabyard)\b", (SOURCE / "README.md").read_text())))


def program():
    """The release program the README and the Makefile name; CABYARD_PROGRAM chooses another (the
    soak runs the sanitizer build)."""
    chosen = os.environ.get("CABYARD_PROGRAM")
    return Path(chosen) if chosen else SOURCE / program_path_in_makefile()


def environment():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.pop("CABYARD_DATA", None)
    return env


class Result:
    def __init__(self, status, output):
        self.status = status
        self.output = output

    def lines(self):
        return self.output.splitlines()

    def __repr__(self):
        tail = "\n".join(self.lines()[-25:])
        return f"exit {self.status}, output ending:\n{tail}"


def run(args, timeout=RUN_TIMEOUT, stdin=None):
    """Runs the program to its end; stdout and stderr together, bytes that are not UTF-8 replaced
    (`raw_output` keeps them)."""
    completed = subprocess.run([str(program())] + [str(a) for a in args], env=environment(), cwd=SOURCE,
                               input=stdin, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    result = Result(completed.returncode, completed.stdout.decode("utf-8", errors="replace"))
    result.raw_output = completed.stdout
    return result


class Driven:
    """A program under `--drive`: one JSON command per line in, one reply per line out."""

    def __init__(self, args):
        self._log = tempfile.TemporaryFile(mode="w+", errors="replace")
        self.process = subprocess.Popen([str(program()), "--drive"] + [str(a) for a in args], env=environment(),
                                        cwd=SOURCE, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self._log, text=True, errors="replace", bufsize=1)
        self._result = None

    def send(self, cmd, **args):
        args["cmd"] = cmd
        self.process.stdin.write(json.dumps(args) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise AssertionError(f"the program ended before answering {args}: {self.close()}")
        return json.loads(line)

    def ok(self, cmd, **args):
        reply = self.send(cmd, **args)
        if not reply.get("ok"):
            raise AssertionError(f"{cmd} {args} failed: {reply}")
        return reply

    def close(self):
        """Quits (if still running) and gives the exit status and the log."""
        if self.process.poll() is None:
            try:
                self.process.stdin.write('{"cmd":"quit"}\n')
                self.process.stdin.close()
            except (BrokenPipeError, ValueError):
                pass
            try:
                self.process.wait(timeout=RUN_TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self._result is None:
            self._log.seek(0)
            self._result = Result(self.process.returncode, self._log.read())
            self._release()
        return self._result

    def _release(self):
        for stream in (self.process.stdin, self.process.stdout, self._log):
            try:
                stream.close()
            except (BrokenPipeError, OSError, ValueError):
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._release()


class Save:
    """The save file, read and written as any SQLite client would."""

    def __init__(self, path):
        self.path = Path(path)

    def _connect(self):
        return sqlite3.connect(f"file:{self.path}?mode=rw", uri=True, timeout=10)

    def integrity(self):
        with self._connect() as db:
            return db.execute("PRAGMA integrity_check").fetchone()[0]

    def values(self):
        with self._connect() as db:
            return {key: value for key, value in db.execute("SELECT key, value FROM prefs")}

    def get(self, key, default=0):
        return self.values().get(key, default)

    def write(self, entries):
        """Writes keys in the game's own table: ints, floats and strings, by their Python type."""
        with self._connect() as db:
            for key, value in entries.items():
                kind = "int" if isinstance(value, int) else "float" if isinstance(value, float) else "string"
                db.execute("INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?, ?, ?)", (key, kind, value))


def png_size_and_colours(path):
    """Width, height and how many distinct colours a few rows of an 8-bit RGB(A) PNG hold."""
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(f"{path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    channels = {2: 3, 6: 4}[header[9]]
    raw = zlib.decompress(idat)
    stride = width * channels
    colours, prior = set(), bytearray(stride)
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = prior[i], prior[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        prior = line
        if row % max(1, height // 8) == 0:
            colours.update(bytes(line[i:i + 3]) for i in range(0, stride, channels * 7))
    return width, height, len(colours)


class TempDirCase(unittest.TestCase):
    """A case with a folder of its own, kept when the case fails."""

    def setUp(self):
        if not program().is_file():
            self.fail(f"no program at {program()}: `make test` builds it first")
        self.dir = Path(tempfile.mkdtemp(prefix="cabyard-blackbox-"))

    def tearDown(self):
        outcome = getattr(self, "_outcome", None)
        failed = outcome is not None and not getattr(outcome, "success", True)
        if not failed:
            shutil.rmtree(self.dir, ignore_errors=True)

    @property
    def prefs(self):
        return self.dir / "prefs.sqlite3"


def kill_hard(process):
    process.send_signal(signal.SIGKILL)
    process.wait()
