"""camtool.Camera against the simulated camera: connection, features, registers, identity."""

import os
import select
import subprocess

import pytest

import camtool

CAMCTL = os.environ.get("CAMCTL", os.path.join(os.path.dirname(__file__), "../../build/cli/camctl"))

MODEL_NAME_ADDRESS = 0x00000044


@pytest.fixture
def cam():
    with camtool.Camera(simulate="color8k") as camera:
        yield camera


def test_port_through_a_real_pty(camsim):
    link = camsim("mono16k:LQ-82000A-QLK-P55@2.0.0")
    with camtool.Camera(port=link, baud=115200) as camera:
        identity = camera.identify()
        assert (identity.model, identity.family, identity.version) == (
            "LQ-82000A-QLK-P55", "Mono16K", "2.0.0")
        camera.set("Exposure Time", 1234)
        assert camera.get("Exposure Time") == 1234


@pytest.mark.parametrize("family,expected", [
    ("mono8k", "Mono8K"), ("color8k@1.2.3", "Color8K"), ("mono16k", "Mono16K")])
def test_simulate_identifies_the_family(family, expected):
    with camtool.Camera(simulate=family) as camera:
        assert camera.identify().family == expected


@pytest.mark.parametrize("keywords", [
    {},                                              # no connection at all
    {"simulate": "color8k", "com": 1},               # two connections
    {"com": 0},                                      # COM ports count from 1
    {"com": 17},                                     # and end at 16
    {"simulate": "color8k", "baud": 1234},           # not a line speed of the camera
    {"simulate": "color4k"},                         # no such family
    {"cl2000": -1},                                  # Camera Link indexes start at 0
])
def test_bad_connection_keywords_raise_value_error(keywords):
    with pytest.raises(ValueError):
        camtool.Camera(**keywords)


def test_a_port_that_cannot_be_opened_raises_port_error(tmp_path):
    missing = str(tmp_path / "no-such-tty")
    with pytest.raises(camtool.PortError) as raised:
        camtool.Camera(port=missing)
    assert str(raised.value) == f"cannot open {missing}: No such file or directory"


def test_a_regular_file_is_no_serial_device(tmp_path):
    notes = tmp_path / "notes.txt"
    notes.write_text("not a camera\n")
    with pytest.raises(camtool.PortError) as raised:
        camtool.Camera(port=str(notes))
    assert str(raised.value) == f"cannot open {notes}: not a serial device (a regular file)"
    assert notes.read_text() == "not a camera\n"


def test_close_ends_the_line(cam):
    cam.close()
    with pytest.raises(camtool.PortError, match="closed"):
        cam.get("Exposure Time")


@pytest.mark.parametrize("feature", ["Exposure Time", "exposure time", 30])
def test_get_and_set_by_caption_or_command_id(cam, feature):
    cam.set(feature, 4321)
    assert cam.get("Exposure Time") == 4321
    assert cam.get(feature) == 4321


def test_unknown_feature_names_the_closest_captions(cam):
    with pytest.raises(ValueError, match='closest captions are "Exposure Time"'):
        cam.get("Expo Tme")


@pytest.mark.parametrize("family,width,fits", [
    ("color8k", 8192, True), ("color8k", 16384, False), ("mono16k", 16384, True),
    ("mono8k", 10, False)])
def test_set_checks_the_family_range(family, width, fits):
    with camtool.Camera(simulate=family) as camera:
        if fits:
            camera.set("Width", width)
            assert camera.get("Width") == width
        else:
            with pytest.raises(ValueError, match="Width"):
                camera.set("Width", width)
            assert camera.get("Width") != width


def test_a_feature_of_another_family_is_refused(cam):
    with pytest.raises(ValueError, match="does not apply to a Color8K camera"):
        cam.get(61)


@pytest.mark.parametrize("value", [100, 5000, 0x1388])
def test_raw_register_round_trip(cam, value):
    cam.write(0x01001010, value)
    assert cam.read(0x01001010) == value
    assert cam.get("Exposure Time") == value


def test_a_refusal_says_what_the_camera_answered(cam):
    with pytest.raises(camtool.CameraError, match="refused") as caught:
        cam.write(0x01001010, 0xFFFFFFFF)
    assert caught.value.register == 0x01001010


@pytest.mark.parametrize("value", [1 << 32, -(1 << 31) - 1])
def test_a_value_beyond_32_bits_raises_value_error(cam, value):
    with pytest.raises(ValueError):
        cam.write(0x01001010, value)


def test_read_text_and_info_give_the_model(cam):
    model = cam.identify().model
    assert cam.read_text(MODEL_NAME_ADDRESS) == model
    assert cam.info()["Device Model Name"] == model


def test_info_gives_every_field(cam):
    info = cam.info()
    assert info["Device Type"] == "Transmitter"
    assert info["Device Serial Number"] == "SIM0000001"
    assert None not in info.values()


@pytest.mark.parametrize("address,label", [
    (0x01600000, "Device Type"),            # a coded field: no "Unkown" for a failed read
    (0x00000144, "Device Serial Number"),   # a text field
])
def test_info_gives_none_for_a_field_the_camera_did_not_give(camsim, address, label):
    with camtool.Camera(port=camsim("--fault", "refuse-reads=0x%08X" % address, "color8k")) as cam:
        info = cam.info()
    assert info[label] is None
    assert info["Device Scan Type"] == "Linescan"


def test_user_id_round_trip(cam):
    cam.user_id = "rig 3 Ä"
    assert cam.user_id == "rig 3 Ä"
    with pytest.raises(ValueError):
        cam.user_id = "x" * 65


def test_serial_is_written_in_factory_mode_only(cam):
    with pytest.raises(ValueError, match="factory"):
        cam.serial = "AB12"
    with camtool.Camera(simulate="color8k", factory=True) as factory:
        factory.serial = "AB12"
        assert factory.serial == "AB12"


@pytest.mark.parametrize("area", [1, 2, 3])
def test_userset_store_then_load(cam, area):
    cam.set("Exposure Time", 1000 + area)
    cam.userset_store(area)
    cam.set("Exposure Time", 999)
    cam.userset_load(area)
    assert cam.get("Exposure Time") == 1000 + area


@pytest.mark.parametrize("call", [lambda c: c.userset_store(0), lambda c: c.userset_load(4)])
def test_userset_areas_outside_the_list_raise(cam, call):
    with pytest.raises(ValueError):
        call(cam)


def test_ports_lists_keywords_that_open(cam):
    for port in camtool.ports():
        assert port["keyword"] in ("com", "cl2000", "cl2001", "cl11")
        assert isinstance(port["index"], int) and port["name"]


@pytest.mark.parametrize("fault,error,match", [
    ("no-equals", camtool.CameraError, "refused"),
    ("bad-prompt", camtool.CameraError, "OK>"),
    ("hang-up", camtool.PortError, "went away"),
])
def test_camera_faults_raise(camsim, fault, error, match):
    with camtool.Camera(port=camsim("--fault", fault, "color8k")) as camera:
        with pytest.raises(error, match=match):
            camera.read(0x01001010)


def test_refused_write_names_register_and_feature(camsim):
    with camtool.Camera(port=camsim("--fault", "refuse-writes=0x01001010", "color8k")) as camera:
        with pytest.raises(camtool.CameraError) as caught:
            camera.set("Exposure Time", 5000)
    assert caught.value.register == 0x01001010
    assert caught.value.feature == "Exposure Time"


def test_silent_camera_gives_no_answer(camsim):
    with camtool.Camera(port=camsim("--fault", "silent", "color8k")) as camera:
        with pytest.raises(camtool.CameraError, match="no answer"):
            camera.identify()


def test_camera_held_by_another_program_is_reached_through_it(camsim, tmp_path, monkeypatch):
    """While camctl serve (or the window) holds the port, the module goes through its socket."""
    port = camsim("color8k")
    monkeypatch.setenv("XDG_RUNTIME_DIR", str(tmp_path))
    serve = subprocess.Popen([CAMCTL, "--port", port, "serve"], stdout=subprocess.PIPE)
    try:
        ready, _, _ = select.select([serve.stdout], [], [], 10)
        assert ready and serve.stdout.readline().startswith(b"serving ")
        with camtool.Camera(port=port) as cam:
            cam.set("Exposure Time", 2345)
            assert cam.get("Exposure Time") == 2345
    finally:
        serve.terminate()
        serve.wait(timeout=10)
    assert not list((tmp_path / "camtool").iterdir()), "serve removes its socket"
