# Run by CPack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS):
# strips every ELF file as Debian's dh_strip does, the .comment and .note
# sections too, which CPack's own strip leaves in.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")  # "\x7fELF"
    execute_process(
      COMMAND "${CPACK_GRIDWISE_STRIP}" --remove-section=.comment --remove-section=.note
              --strip-unneeded "${file}"
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip failed on ${file}")
    endif()
  endif()
endforeach()
