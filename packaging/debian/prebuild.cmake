# Run by CPack on the staged files, before they are packed: strips the program the way Debian's
# own packages are stripped (no .comment or .note left) and adds the lintian overrides.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_LARKSPUR_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(overrides "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY_FILE "${CPACK_LARKSPUR_LINTIAN_OVERRIDES}" "${overrides}/larkspur")
file(CHMOD "${overrides}/larkspur" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
