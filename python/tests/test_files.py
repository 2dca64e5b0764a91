"""Setting files, dump and diff, through camtool.Camera."""

import pytest

import camtool


@pytest.fixture
def cam():
    with camtool.Camera(simulate="color8k") as camera:
        yield camera


def test_dump_holds_what_get_reads(cam):
    cam.set("Exposure Time", 2500)
    values = cam.dump()
    assert values["Exposure Time"] == 2500
    assert values["Width"] == cam.get("Width")


def test_dump_reports_progress(cam):
    seen = []
    cam.dump(progress=lambda percent, message: seen.append((percent, message)))
    percents = [p for p, _ in seen]
    assert percents == sorted(percents) and len(percents) > 1
    assert all(message for _, message in seen)


def test_a_line_that_goes_away_during_dump_raises(camsim):
    with camtool.Camera(port=camsim("--fault", "hang-up-after=20", "color8k")) as camera:
        with pytest.raises(camtool.PortError):
            camera.dump()


def test_save_writes_crlf_lines(cam, tmp_path):
    path = tmp_path / "all.cam"
    cam.save(path)
    text = path.read_bytes()
    assert b"\r\n" in text and text.count(b"\n") == text.count(b"\r\n")
    shipping = tmp_path / "shipping.cam"
    cam.save(shipping, shipping=True)
    assert set(shipping.read_bytes().splitlines()) <= set(text.splitlines())


def test_verify_load_and_diff_find_the_change(cam, tmp_path):
    path = tmp_path / "a.cam"
    cam.set("Exposure Time", 3000)
    cam.save(path)
    cam.set("Exposure Time", 4000)
    [mismatch] = cam.verify(path)
    assert (mismatch["file"], mismatch["camera"]) == (3000, 4000)
    [difference] = cam.diff(path)
    assert difference == {"feature": "Exposure Time", "register": mismatch["register"],
                          "a": 4000, "b": 3000}
    report = cam.load(path, verify=True)
    assert report["applied"] > 0 and report["skipped"] == [] and report["differences"] == []
    assert cam.get("Exposure Time") == 3000


def test_diff_with_another_camera(cam):
    with camtool.Camera(simulate="color8k") as other:
        other.set("Exposure Time", 777)
        differences = cam.diff(other)
    assert [d["feature"] for d in differences] == ["Exposure Time"]
    assert differences[0]["b"] == 777


def test_load_skips_values_outside_their_range(cam, tmp_path):
    path = tmp_path / "wide.cam"
    cam.save(path)
    cam.set("Width", 4096)
    register = cam.diff(path)[0]["register"]
    text = path.read_text().replace(register + "=8192", register + "=99999")
    path.write_text(text)
    report = cam.load(path)
    assert len(report["skipped"]) == 1 and "Width" in report["skipped"][0]
    assert cam.get("Width") == 4096


@pytest.mark.parametrize("line,note", [
    ("0x0BADF00D=1", "line 2: no register 0x0BADF00D"),
    ("0x0100101c=9000",
     "line 2: no register 0x0100101c (addresses are written in upper case: 0x0100101C)"),
    ("0x01001010=3000000000", "line 2: Exposure Time 3000000000 is outside 0..2147483647"),
])
def test_load_reports_every_line_it_passes_over(cam, tmp_path, line, note):
    path = tmp_path / "odd.cam"
    path.write_text("0x01303040=4096\r\n" + line + "\r\n0x01203C00=200\r\n")
    report = cam.load(path)
    assert report["skipped"] == [note]
    assert report["applied"] == 2
    assert cam.get("Width") == 4096 and cam.get("Gamma") == 200


def test_applied_counts_only_the_writes_the_camera_confirmed(camsim, tmp_path):
    path = tmp_path / "x.cam"
    path.write_text("0x01303040=4096\r\n0x01303040=99999\r\n0x01001010=5000\r\n")
    with camtool.Camera(port=camsim("--fault", "refuse-writes=0x01001010", "color8k")) as camera:
        with pytest.raises(camtool.CameraError, match="1 of 2 settings from .* were not confirmed"):
            camera.load(path)


def test_verify_and_diff_warn_of_the_lines_they_pass_over(cam, tmp_path):
    path = tmp_path / "odd.cam"
    path.write_text("0x0BADF00D=1\r\n0x01303040=16384\r\n")
    with pytest.warns(UserWarning) as warned:
        assert cam.verify(path) == []
    assert [str(w.message) for w in warned] == [
        str(path) + " line 1: no register 0x0BADF00D",
        str(path) + " line 2: Width 16384 is outside 32..8192"]
    with pytest.warns(UserWarning, match="line 1: no register 0x0BADF00D"):
        differences = cam.diff(path)
    assert {"feature": "Width", "register": "0x01303040", "a": 8192, "b": 16384} in differences


@pytest.mark.parametrize("content,line", [
    (None, None),                               # no such file
    ("nothing to set here\r\n", None),          # no setting line
    ("0x01001010=abc\r\n", 1),                  # a value that is no number
    ("0x01001010=5000\r\n0x01303038=x1\r\n", 2),     # the first bad line is named
    ("0x01001010=5000\r\n0x01001010 5000\r\n", 2),   # a setting line without "="
])
def test_unusable_setting_files_raise_file_error(cam, tmp_path, content, line):
    path = tmp_path / "bad.cam"
    if content is not None:
        path.write_text(content)
    with pytest.raises(camtool.FileError) as caught:
        cam.load(path)
    assert caught.value.filename == str(path)
    assert caught.value.line == line


def test_save_into_a_missing_folder_raises_file_error(cam, tmp_path):
    with pytest.raises(camtool.FileError):
        cam.save(tmp_path / "missing" / "a.cam")


@pytest.mark.parametrize("family", ["mono8k", "color8k", "mono16k"])
def test_dump_has_one_caption_per_saved_line(family, tmp_path):
    with camtool.Camera(simulate=family) as camera:
        values = camera.dump()
        camera.save(tmp_path / "all.cam")
    assert len(values) == len((tmp_path / "all.cam").read_bytes().splitlines())
