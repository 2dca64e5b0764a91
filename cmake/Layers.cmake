# Each layer is a directory and a library. A layer's headers are reachable as "<dir>/Name.h" only
# by the targets that link that layer (directly, or through a PUBLIC link of a layer above), so an
# include that goes the wrong way does not compile. The include root of a layer is a folder in the
# build tree that holds one link, <dir> -> the source directory, and nothing else.

function(cam_layer target dir)
  set(root ${CMAKE_BINARY_DIR}/layers/${dir})
  file(MAKE_DIRECTORY ${root})
  if(NOT IS_SYMLINK ${root}/${dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
