#pragma once
// camtool.ports().

#include <pybind11/pybind11.h>

namespace cam::py {

// One dict per port: keyword ("com", "cl2000", "cl2001", "cl11"), index (the keyword's value),
// name (device path or Camera Link port name), by_id, description and latency_warning ("" when
// none).
pybind11::list Ports();

}  // namespace cam::py
