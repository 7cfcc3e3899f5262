# Run by CPack on the files staged for the Debian package (CPACK_PRE_BUILD_SCRIPTS in
# Packaging.cmake), once CPACK_STRIP_FILES has stripped them: removes the .comment section
# (the compiler's version, the same in every package) from the program, as dh_strip does.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
if(NOT programs)
    message(FATAL_ERROR "No program staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
foreach(program IN LISTS programs)
    execute_process(COMMAND ${CPACK_TARVELLO_OBJCOPY} --remove-section=.comment ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
