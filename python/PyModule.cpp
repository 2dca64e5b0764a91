// The camtool module: control Camera Link line-scan cameras from Python over the same libraries
// as camctl.

#include <pybind11/pybind11.h>

#include "python/PyCameraBinding.h"
#include "python/PyErrors.h"
#include "python/PyPorts.h"

// This body runs when Python imports the module, and the name given here must match the
// extension's file name, or the import finds no entry point.
PYBIND11_MODULE(camtool, m) {
    m.doc() =
        "Control Camera Link line-scan cameras over their serial channel.\n\n"
        "    with camtool.Camera(port=\"/dev/ttyUSB0\", baud=115200) as cam:\n"
        "        print(cam.identify())\n"
        "        cam.set(\"Exposure Time\", 5000)\n\n"
        "Camera(simulate=\"color8k\") talks to the built-in simulated camera.";
    cam::py::RegisterErrors(m);
    cam::py::BindCamera(m);
    // The returned list reaches Python as it is. A row with keyword "com" and index 3 opens with
    // Camera(com=3).
    m.def("ports", &cam::py::Ports,
          "Lists the ports as camctl ports does: one dict per port with keyword (\"com\", "
          "\"cl2000\", \"cl2001\", \"cl11\") and index, so Camera(**{p[\"keyword\"]: "
          "p[\"index\"]}) opens it; name, by_id, description and latency_warning describe it.");
}
