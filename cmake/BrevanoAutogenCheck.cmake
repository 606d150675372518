# Run by the build (cmake/BrevanoAutogen.cmake): LIST names a file whose first line is the pattern
# of lines that make automoc run and whose other lines are the files of the targets configured
# without automoc. When one of them now has such a line, the build stops with its name and RESCAN
# is touched, so that the next build configures the folder again (and turns automoc on for it).
file(STRINGS "${LIST}" lines)
list(POP_FRONT lines pattern)
foreach(file IN LISTS lines)
  if(NOT EXISTS "${file}")
    continue()
  endif()
  file(STRINGS "${file}" found REGEX "${pattern}" LIMIT_COUNT 1)
  if(found)
    file(TOUCH "${RESCAN}")
    message(FATAL_ERROR "${file} now has a class for moc (or includes what moc or uic writes), "
      "but its target was configured without automoc: the build folder is configured again at "
      "the next build, so build again.")
  endif()
endforeach()
