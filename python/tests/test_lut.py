"""LUT tables, the GIL and stopping a long call."""

import array
import os
import signal
import sys
import threading

import pytest

import camtool


@pytest.fixture
def mono():
    with camtool.Camera(simulate="mono8k") as camera:
        yield camera


def gamma_table(gamma):
    return [round(4095 * (i / 4095) ** (1 / gamma)) for i in range(4096)]


@pytest.mark.parametrize("make", [
    lambda t: [t],                      # a list of tables
    lambda t: t,                        # a monochrome camera's one table alone
    lambda t: [array.array("H", t)],    # any sequence of ints
])
def test_lut_write_then_read(mono, make):
    table = gamma_table(0.45)
    mono.lut_write(make(table))
    assert mono.lut_read() == [table]


def test_lut_write_takes_numpy_arrays(mono):
    numpy = pytest.importorskip("numpy")
    table = numpy.arange(4096, dtype=numpy.uint16)[::-1]
    mono.lut_write(table.reshape(1, 4096))
    assert mono.lut_read()[0] == table.tolist()


@pytest.mark.parametrize("tables,match", [
    ([[0] * 4095], "4096"),
    ([[0] * 4095 + [4096]], "outside"),
    ([[0] * 4096] * 3, "1 table"),
])
def test_lut_write_checks_the_tables(mono, tables, match):
    with pytest.raises(ValueError, match=match):
        mono.lut_write(tables)


def test_colour_camera_has_three_tables():
    with camtool.Camera(simulate="color8k") as camera:
        tables = camera.lut_read()
    assert len(tables) == 3 and all(len(t) == 4096 for t in tables)


@pytest.mark.parametrize("family,table", [("mono8k", "Monochrome"), ("color8k", "Red")])
def test_lut_read_fails_on_an_entry_above_4095(camsim, family, table):
    """An entry is never made up: the read fails naming it instead of giving 4095."""
    with camtool.Camera(port=camsim("--fault", "lut-entry=100:5000", family)) as camera:
        with pytest.raises(camtool.CameraError,
                           match="LUT %s entry 100: the camera reported 5000, above 4095" % table):
            camera.lut_read()


def test_lut_read_takes_all_bits_set_as_4095(camsim):
    with camtool.Camera(port=camsim("--fault", "lut-entry=7:4294967295", "mono8k")) as camera:
        table = camera.lut_read()[0]
    assert table[7] == 4095
    assert table[8] == 8


def test_lut_read_lets_other_threads_run(mono):
    counter = [0]
    stop = threading.Event()

    def count():
        while not stop.is_set():
            counter[0] += 1
            # Hands the GIL on at once; with the long switch interval below nothing else takes
            # it from the main thread, so the count grows during lut_read only if it lets go.
            os.sched_yield()

    interval = sys.getswitchinterval()
    thread = threading.Thread(target=count)
    thread.start()
    try:
        sys.setswitchinterval(100)
        before = counter[0]
        mono.lut_read()
        during = counter[0] - before
    finally:
        sys.setswitchinterval(interval)
        stop.set()
        thread.join()
    assert during > 0


@pytest.mark.parametrize("raised", [KeyboardInterrupt, ZeroDivisionError])
def test_an_exception_of_the_progress_callback_stops_the_call(mono, raised):
    calls = []

    def progress(percent, message):
        calls.append(percent)
        if len(calls) == 3:
            raise raised()

    with pytest.raises(raised):
        mono.lut_read(progress=progress)
    assert len(calls) == 3
    # The exchange in flight was finished: the line is in step and the camera answers.
    mono.set("Exposure Time", 2222)
    assert mono.get("Exposure Time") == 2222


def test_ctrl_c_stops_a_long_call(mono):
    def progress(percent, message):
        if percent == 1:
            os.kill(os.getpid(), signal.SIGINT)

    with pytest.raises(KeyboardInterrupt):
        mono.dump(progress=progress)
    assert mono.get("Exposure Time") >= 0
