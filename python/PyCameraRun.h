#pragma once
// Camera::Run, shared by the files that implement Camera: the GIL is released, the camera's lock
// taken, the work done; then a Ctrl-C or an exception of the progress callback that stopped it
// is raised in its place.

#include <exception>
#include <optional>

#include "python/PyCamera.h"

namespace cam::py {

template <typename F>
auto Camera::Run(pybind11::object progress, F&& work) {
    using Result = decltype(work());
    std::optional<Result> result;
    std::exception_ptr failure;
    {
        pybind11::gil_scoped_release release;
        std::lock_guard<std::mutex> lock(mutex_);
        {
            pybind11::gil_scoped_acquire gil;
            host_.BeginCall(std::move(progress));
        }
        try {
            result.emplace(work());
        } catch (...) {
            failure = std::current_exception();
        }
        pybind11::gil_scoped_acquire gil;
        host_.EndCall();  // a stop outranks the failure it caused
    }
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

}  // namespace cam::py
