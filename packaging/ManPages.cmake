# cam_man_page(TARGET DESCRIPTION): TARGET.1.gz in share/man/man1, made by help2man from the
# program's --help; TARGET.h2m beside this file adds the sections --help does not have.
function(cam_man_page target description)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${target}.1)
  set(include ${CMAKE_CURRENT_SOURCE_DIR}/man/${target}.h2m)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
      ${HELP2MAN} --no-info --section=1 --version-string=${PROJECT_VERSION}
        --name=${description} --include=${include} --output=${page} $<TARGET_FILE:${target}>
    COMMAND gzip -9nf ${page}
    DEPENDS ${target} ${include}
    COMMENT "Writing the man page ${target}(1)"
    VERBATIM)
  add_custom_target(${target}-man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
