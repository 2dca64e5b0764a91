"""Fixtures: the built module on sys.path (PYTHONPATH from ctest), and camsim serving a
simulated camera on a real pseudo-terminal for the tests that go through a port."""

import os
import select
import subprocess

import pytest

CAMSIM = os.environ.get("CAMSIM", os.path.join(os.path.dirname(__file__), "../../build/sim/camsim"))


class Camsim:
    """camsim as a subprocess: its terminal is reached through a link in a temporary folder."""

    def __init__(self, link, *args):
        self.link = str(link)
        self.process = subprocess.Popen(
            [CAMSIM, "--link", self.link, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        # camsim prints the terminal's path once it serves; wait for that line, not a fixed time.
        ready, _, _ = select.select([self.process.stdout], [], [], 10)
        if not ready or not self.process.stdout.readline():
            self.stop()
            raise RuntimeError("camsim did not start: " + self.process.stderr.read().decode())

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


@pytest.fixture
def camsim(tmp_path):
    """Starts camsim with the given arguments (family last); returns its link path."""
    started = []

    def start(*args):
        sim = Camsim(tmp_path / ("cam%d" % len(started)), *args)
        started.append(sim)
        return sim.link

    yield start
    for sim in started:
        sim.stop()
