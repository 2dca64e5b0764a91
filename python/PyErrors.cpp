/*
 * Creates the Python exception classes of camtool and has pybind11 raise them for the C++
 * failures. RegisterErrors builds Error first and derives the other three from it, then installs
 * one translator that catches CameraFailure, PortFailure and FileFailure and raises the matching
 * class, with attributes where it has them. Other exceptions leave the translator and go on to the
 * next one, which is how std::invalid_argument becomes ValueError.
 */
#include "python/PyErrors.h"

namespace cam::py {

namespace pyb = pybind11;

namespace {

pyb::object NewClass(pyb::module_& module, const char* name, pyb::handle base, const char* doc) {
    // The call returns a new reference, so it is stolen, not borrowed; the module takes a
    // reference of its own.
    pyb::object type = pyb::reinterpret_steal<pyb::object>(PyErr_NewExceptionWithDoc(
        (std::string("camtool.") + name).c_str(), doc, base.ptr(), nullptr));
    if (!type) throw pyb::error_already_set();
    module.add_object(name, type);
    return type;
}

// Raises `type`(what) with the attributes given, in the Python error indicator.
void Raise(pyb::handle type, const char* what, const pyb::dict& attributes) {
    pyb::object error = type(what);
    for (auto [name, value] : attributes) pyb::setattr(error, name, value);
    PyErr_SetObject(type.ptr(), error.ptr());
}

// The caller builds value even when it is not known, hence the value_or(0) there; a known address
// of 0 stays 0.
pyb::object OrNone(bool known, pyb::object value) {
    return known ? std::move(value) : pyb::none();
}

}  // namespace

void RegisterErrors(pyb::module_& module) {
    // Owned by the module for the life of the process; the translator only borrows them.
    static pyb::handle base, camera, port, file;
    // release() gives up the reference without dropping it, so no Python object is touched when
    // statics are destroyed at exit.
    base =
        NewClass(module, "Error", PyExc_Exception, "Base of the errors camtool raises.").release();
    camera = NewClass(module, "CameraError", base,
                      "The camera did not answer, refused a request or gave a bad reply.\n\n"
                      "register: the register address of the exchange, or None.\n"
                      "feature: the feature's caption, or None.")
                 .release();
    port = NewClass(module, "PortError", base,
                    "The line cannot be opened, is closed, or went away (a pulled adapter).")
               .release();
    file = NewClass(module, "FileError", base,
                    "A setting file cannot be read, used or written.\n\n"
                    "filename: the file's path.\nline: the line to blame (from 1), or None.")
               .release();
    // Defaults on the class, so the attributes can also be read on an error that a script raised
    // itself.
    pyb::setattr(camera, "register", pyb::none());
    pyb::setattr(camera, "feature", pyb::none());
    pyb::setattr(file, "filename", pyb::none());
    pyb::setattr(file, "line", pyb::none());
    pyb::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const CameraFailure& e) {
            pyb::dict attributes;
            attributes["register"] =
                OrNone(e.address.has_value(), pyb::int_(e.address.value_or(0)));
            attributes["feature"] = OrNone(!e.feature.empty(), pyb::str(e.feature));
            Raise(camera, e.what(), attributes);
        } catch (const PortFailure& e) {
            Raise(port, e.what(), pyb::dict());
        } catch (const FileFailure& e) {
            pyb::dict attributes;
            attributes["filename"] = pyb::str(e.file);
            attributes["line"] = OrNone(e.line > 0, pyb::int_(e.line));
            Raise(file, e.what(), attributes);
        }
    });
}

}  // namespace cam::py
