# Run by CPack on the files staged for the Debian package (CPACK_PRE_BUILD_SCRIPTS in
# Packaging.cmake), once CPACK_STRIP_FILES has stripped them, to finish them as dh_strip and
# dh_fixperms finish Debian's own: the program without its .comment section (the compiler's
# version), and every folder 0755, whatever the umask CPack made the staging folders with.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
if(NOT programs)
    message(FATAL_ERROR "No program staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
foreach(program IN LISTS programs)
    execute_process(COMMAND ${CPACK_TARVELLO_OBJCOPY} --remove-section=.comment ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(GLOB_RECURSE folders LIST_DIRECTORIES true ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
list(FILTER folders EXCLUDE REGEX "/$")
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${folder})
        file(CHMOD ${folder} DIRECTORY_PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
