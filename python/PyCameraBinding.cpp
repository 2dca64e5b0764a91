// camtool.Camera and camtool.Identity as Python sees them. Conversions between Python values and
// the Camera's C++ ones happen here, with the GIL held.

#include "python/PyCameraBinding.h"

#include <pybind11/stl.h>

#include "lut/LutTable.h"
#include "python/PyCamera.h"
#include "python/PyDocs.h"

namespace cam::py {

namespace pyb = pybind11;
using namespace pybind11::literals;

namespace {

// os.fspath takes a str or a path object such as pathlib.Path and raises TypeError for a number,
// so port=3 is refused instead of becoming the file name "3".
std::string PathOf(const pyb::object& path) {
    return pyb::str(pyb::module_::import("os").attr("fspath")(path));
}

// One LUT table from any iterable of ints (a list, an array.array, a numpy array).
std::vector<uint32_t> TableOf(const pyb::handle& table, size_t index) {
    // Holds the entries accepted so far, so its size is also the index of the entry named in the
    // error text. The length is checked later, by CheckTable.
    std::vector<uint32_t> values;
    for (pyb::handle item : pyb::iter(table)) {
        // A signed 64-bit type keeps -1 negative, so the check below refuses it; as uint32_t it
        // would wrap to 4294967295. A value that is no integer makes the cast throw.
        const long long v = item.cast<long long>();
        if (v < 0 || v > kLutMaxValue)
            throw std::invalid_argument("table " + std::to_string(index) + " entry " +
                                        std::to_string(values.size()) + ": " + std::to_string(v) +
                                        " is outside 0 to 4095");
        values.push_back(static_cast<uint32_t>(v));
    }
    return values;
}

// The tables of lut_write: a sequence of tables, or a monochrome camera's one table alone.
std::vector<std::vector<uint32_t>> TablesOf(const pyb::object& tables) {
    const pyb::list items(tables);
    // The length is tested first, so items[0] exists when it is looked at. 4096 plain numbers are
    // one table; three lists of 4096 have size 3 and are taken as three tables. A flat list of
    // 4095 numbers is not single, and TableOf then fails on its first number, which cannot be
    // iterated.
    const bool single = items.size() == kLutEntries && !pyb::hasattr(items[0], "__iter__");
    if (single) return {TableOf(items, 0)};
    std::vector<std::vector<uint32_t>> result;
    for (size_t k = 0; k < items.size(); ++k) result.push_back(TableOf(items[k], k));
    return result;
}

pyb::list MismatchList(const std::vector<Mismatch>& mismatches) {
    pyb::list list;
    for (const Mismatch& m : mismatches)
        list.append(pyb::dict("register"_a = m.address, "file"_a = m.file, "camera"_a = m.camera));
    return list;
}

std::optional<std::string> TextOf(const std::optional<int>& n) {
    return n ? std::optional<std::string>(std::to_string(*n)) : std::nullopt;
}

// Camera(...): each keyword is the camctl option of the same name, applied as camctl applies it.
std::unique_ptr<Camera> OpenCamera(const std::optional<pyb::object>& port,
                                   const std::optional<int>& com,
                                   const std::optional<std::string>& simulate,
                                   const std::optional<int>& cl2000,
                                   const std::optional<int>& cl2001, const std::optional<int>& cl11,
                                   int baud, int pace, bool factory) {
    // An entry without text counts as not given. baud always has text, so its default of 9600 is
    // applied too; a pace of 0 is dropped and that option is not applied at all.
    const std::pair<const char*, std::optional<std::string>> options[] = {
        {"port", port ? std::optional<std::string>(PathOf(*port)) : std::nullopt},
        {"com", TextOf(com)},
        {"simulate", simulate},
        {"cl2000", TextOf(cl2000)},
        {"cl2001", TextOf(cl2001)},
        {"cl11", TextOf(cl11)},
        {"baud", std::to_string(baud)},
        {"pace", pace != 0 ? TextOf(pace) : std::nullopt},
    };
    ConnectionRequest request;
    // Applies the options in table order and stops at the first one refused. A non-empty return
    // from apply is the reason; the message puts the bare Python keyword before it.
    for (const auto& [name, text] : options) {
        if (!text) continue;
        const std::string why =
            FindConnectionOption(std::string("--") + name)->apply(request, *text);
        if (!why.empty()) throw std::invalid_argument(std::string(name) + " " + why);
    }
    // Checked after the loop, when the options given have been applied: no connection keyword at
    // all is refused here, and so are two together, such as com=3 with simulate="mono8k".
    if (request.choices != 1)
        throw std::invalid_argument(
            "give exactly one of port, com, simulate, cl2000, cl2001 and cl11");
    return std::make_unique<Camera>(request, factory);
}

// Tests for presence, not for truth, so a value of 0 reaches Python as 0 and not as None. Both
// branches are wrapped in pyb::object because the conditional operator needs one common type.
pyb::object OrNone(const std::optional<int64_t>& value) {
    return value ? pyb::object(pyb::int_(*value)) : pyb::object(pyb::none());
}

pyb::list DifferenceList(const std::vector<FeatureDifference>& differences) {
    pyb::list list;
    for (const FeatureDifference& d : differences)
        list.append(pyb::dict("feature"_a = d.feature, "register"_a = d.address,
                              "a"_a = OrNone(d.a), "b"_a = OrNone(d.b)));
    return list;
}

// A line of a setting file that was passed over is no failure, but a script should not miss it.
void WarnPassedOver(const pyb::object& path, const std::vector<std::string>& notes) {
    // PyErr_WarnEx returns a negative number when the warning filters turn warnings into errors.
    // The Python error is then already set and error_already_set carries it out, leaving the
    // remaining notes unreported.
    for (const std::string& note : notes)
        if (PyErr_WarnEx(PyExc_UserWarning, (PathOf(path) + " " + note).c_str(), 1) < 0)
            throw pyb::error_already_set();
}

// The warnings come after the read-back, which fills skipped. If a filter makes a warning an
// error, the caller gets that error and the list of mismatches is dropped.
pyb::list Verify(Camera& camera, const pyb::object& path, const pyb::object& progress) {
    std::vector<std::string> skipped;
    pyb::list mismatches = MismatchList(camera.Verify(PathOf(path), progress, skipped));
    WarnPassedOver(path, skipped);
    return mismatches;
}

// Lines passed over are returned under 'skipped' here, where Verify and Diff warn. 'differences'
// is set only with verify=True, so an empty list means the read-back matched and a missing key
// that none was made.
pyb::dict LoadResult(Camera& camera, const pyb::object& path, bool verify,
                     const pyb::object& progress) {
    std::vector<Mismatch> mismatches;
    const LoadReport report = camera.Load(PathOf(path), verify, &mismatches, progress);
    pyb::dict result("applied"_a = report.applied, "skipped"_a = report.skipped,
                     "other_family_lines"_a = report.otherFamilyLines);
    if (verify) result["differences"] = MismatchList(mismatches);
    return result;
}

// The other side is obtained before this camera is read. With two cameras, SavedValues takes and
// releases the lock of b before camera.Diff takes its own; the two locks are not held together, so
// a.diff(b) and b.diff(a) in two threads cannot deadlock.
pyb::list Diff(Camera& camera, const pyb::object& other, const pyb::object& progress) {
    if (pyb::isinstance<Camera>(other)) {
        Camera& b = other.cast<Camera&>();
        if (&b == &camera) throw std::invalid_argument("diff compares the camera with itself");
        return DifferenceList(camera.Diff(b.SavedValues(progress), progress));
    }
    std::vector<std::string> skipped;
    const SettingValues values = camera.FileValues(PathOf(other), skipped);
    // Warns before this camera's settings are read, so a filter that raises on warnings ends the
    // call without the long reading.
    WarnPassedOver(other, skipped);
    return DifferenceList(camera.Diff(values, progress));
}

pyb::dict Dump(Camera& camera, const pyb::object& progress) {
    pyb::dict values;
    for (const auto& [caption, value] : camera.Dump(progress)) values[pyb::str(caption)] = value;
    return values;
}

void BindIdentity(pyb::module_& m) {
    pyb::class_<Identity>(m, "Identity", "What identify() found: model, family and version.")
        .def_readonly("model", &Identity::model, "Model name as the camera gives it.")
        .def_readonly("family", &Identity::family, "Mono8K, Color8K or Mono16K.")
        .def_readonly("version", &Identity::version, "The Device Version text.")
        .def("__repr__", [](const Identity& i) {
            return "Identity(model='" + i.model + "', family='" + i.family + "', version='" +
                   i.version + "')";
        });
}

}  // namespace

void BindCamera(pyb::module_& m) {
    // Identity is registered first so that the signature pybind11 writes for identify() can show
    // its Python name.
    BindIdentity(m);
    const auto progress = pyb::arg("progress") = pyb::none();
    // No call guard releases the GIL here: path and table conversions need it, and Camera::Run
    // releases it once they are done. The default holder is std::unique_ptr, which is what
    // OpenCamera returns.
    pyb::class_<Camera>(m, "Camera", kCameraDoc)
        .def(pyb::init(&OpenCamera), pyb::kw_only(), "port"_a = pyb::none(), "com"_a = pyb::none(),
             "simulate"_a = pyb::none(), "cl2000"_a = pyb::none(), "cl2001"_a = pyb::none(),
             "cl11"_a = pyb::none(), "baud"_a = 9600, "pace"_a = 0, "factory"_a = false)
        .def("close", &Camera::Close, "Closes the line; later calls raise PortError.")
        .def("__enter__", [](pyb::object self) { return self; })
        .def("__exit__", [](Camera& c, const pyb::args&) { c.Close(); })
        .def("identify", &Camera::Identify, "Identifies the camera: model, family, version.")
        .def("info", &Camera::Info, kInfoDoc)
        .def("get", &Camera::Get, "feature"_a, kGetDoc)
        .def("set", &Camera::Set, "feature"_a, "value"_a, kSetDoc)
        .def("read", &Camera::Read, "address"_a, "Reads the register at `address`.")
        .def("write", &Camera::Write, "address"_a, "value"_a,
             "Writes a 32-bit value (signed or unsigned) to the register at `address`.")
        .def("read_text", &Camera::ReadText, "address"_a, kReadTextDoc)
        .def("dump", &Dump, progress, kDumpDoc)
        .def(
            "save",
            [](Camera& c, const pyb::object& path, bool shipping, const pyb::object& p) {
                c.Save(PathOf(path), shipping, p);
            },
            "path"_a, "shipping"_a = false, progress, kSaveDoc)
        .def("load", &LoadResult, "path"_a, "verify"_a = false, progress, kLoadDoc)
        .def("verify", &Verify, "path"_a, progress, kVerifyDoc)
        .def("diff", &Diff, "other"_a, progress, kDiffDoc)
        .def("lut_read", &Camera::LutRead, progress, kLutReadDoc)
        .def(
            "lut_write",
            [](Camera& c, const pyb::object& tables, const pyb::object& p) {
                c.LutWrite(TablesOf(tables), p);
            },
            "tables"_a, progress, kLutWriteDoc)
        .def("userset_load", &Camera::UsersetLoad, "area"_a,
             "Loads the settings of flash area 0 (Factory) or 1 to 3 (User).")
        .def("userset_store", &Camera::UsersetStore, "area"_a,
             "Stores the settings into user area 1 to 3 (0 only with factory=True).")
        .def_property("user_id", &Camera::UserId, &Camera::SetUserId,
                      "The user ID text (at most 64 Latin-1 characters).")
        .def_property("serial", &Camera::Serial, &Camera::SetSerial,
                      "The serial number (at most 10 characters; written only with "
                      "factory=True).");
}

}  // namespace cam::py
