# Copies the fresh-install data files beside the program, but never over a player's own.
foreach(f IN LISTS FILES)
  get_filename_component(name "${f}" NAME)
  if(NOT EXISTS "${DEST}/${name}")
    file(COPY "${f}" DESTINATION "${DEST}")
  endif()
endforeach()
