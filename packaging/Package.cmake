# The Debian package (`make package`): everything the install rules put under /usr, plus the
# udev rule in /lib/udev/rules.d. dpkg-shlibdeps derives the dependencies (the Qt 6 runtime)
# from the programs themselves.
set(CAMTOOL_MAINTAINER "camtool maintainers <maintainers@camtool.invalid>" CACHE STRING
  "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME camtool)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${CAMTOOL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description, in lines that fit the 80 columns Debian's tools show; CPack puts the
# summary before it.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "camtool sets up Camera Link line-scan cameras (monochrome 8k, colour 8k,"
  "monochrome 16k) over their serial channel: a window with every feature on"
  "tab pages (camtool), a command-line tool for scripts (camctl) and a"
  "simulated camera on a pseudo-terminal (camsim)."
  "."
  "A udev rule lets members of the serial group use USB serial adapters and"
  "gives FTDI adapters a 1 ms latency timer. camctl doctor says why a port"
  "cannot be used, and camctl report writes an archive to send for support.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# With the Python module, one run makes two packages: camtool (every install rule without a
# component of its own, as before) and python3-camtool (the module and its type stubs).
get_property(camtool_python_depends GLOBAL PROPERTY CAMTOOL_PYTHON_DEPENDS)
if(camtool_python_depends)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL Unspecified python)
  set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME camtool)
  # CPack puts the summary line before each component's description.
  set(CPACK_COMPONENT_UNSPECIFIED_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-camtool)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "${camtool_python_depends}")
  # Lines within 80 columns, as Debian's description format asks.
  string(JOIN "\n" CPACK_COMPONENT_PYTHON_DESCRIPTION
    "The Python 3 module camtool controls Camera Link line-scan cameras from"
    "Python test rigs over the same code as camctl: features by caption,"
    "registers, setting files, LUT tables and user sets, with the simulated"
    "camera built in.")
endif()
include(CPack)
