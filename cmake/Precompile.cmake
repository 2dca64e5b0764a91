# Precompiled headers for the targets that include Qt's widget headers or GoogleTest in most of
# their files: those headers cost more to parse than the files that include them. Only outside
# headers go in, so a change to the tree's own headers never rebuilds a precompiled header.
option(WITH_PCH "Precompile the Qt and GoogleTest headers of the widget libraries and tests" ON)

# ccache caches a compile that uses a precompiled header only when told not to compare the
# header's predefined macros and time macros (the tree uses neither __DATE__ nor __TIME__).
find_program(ENV_PROGRAM env)
function(cam_ccache_for_pch target)
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(ENV_PROGRAM AND launcher MATCHES "ccache$")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${ENV_PROGRAM};CCACHE_SLOPPINESS=pch_defines,time_macros;${launcher}")
  endif()
endfunction()

set(CAM_PCH_STD <algorithm> <chrono> <filesystem> <functional> <map> <memory> <string> <vector>)
set(CAM_PCH_QT_WIDGETS <QApplication> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QPushButton>
  <QString> <QTimer> <QVBoxLayout> <QWidget>)

# cam_precompile(target HEADER...): precompiles the headers for `target`'s C++ files.
# cam_precompile(target REUSE_FROM other): `target` uses the header `other` precompiled, which
# saves building a second one (some 10 s of a fresh build each); both must compile with the same
# flags, and -Winvalid-pch says so when they do not.
function(cam_precompile target)
  if(NOT WITH_PCH)
    return()
  endif()
  if(ARGV1 STREQUAL "REUSE_FROM")
    target_precompile_headers(${target} ${ARGN})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
  cam_ccache_for_pch(${target})
endfunction()
