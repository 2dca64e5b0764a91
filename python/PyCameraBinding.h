#pragma once
// camtool.Camera and camtool.Identity.

#include <pybind11/pybind11.h>

namespace cam::py {

void BindCamera(pybind11::module_& module);

}  // namespace cam::py
