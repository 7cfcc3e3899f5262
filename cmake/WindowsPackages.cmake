# The Windows packages: the program alone, stripped, to run from any folder, and its installer,
# built by NSIS's makensis (Debian's nsis) from resources/windows/tarvello.nsi.
#
# makensis is called directly rather than through CPack: CPack's NSIS generator writes its own
# script around a Windows installation of NSIS and its Modern UI, where we want our small
# per-user script, and makensis from Debian builds it in a tenth of a second.
find_program(TARVELLO_MAKENSIS makensis DOC "NSIS's makensis (Debian package nsis)")
set(TARVELLO_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packages CACHE PATH
    "Where the windows_packages target puts the program and its installer")

# tarvello_add_installer(<target> PROGRAM <file> OUTPUT <file> [DEPENDS <target or file>...] [ALL])
#
# Adds <target>, which writes the installer OUTPUT of this project's version that installs the
# file PROGRAM as tarvello.exe. makensis's warnings count as errors.
function(tarvello_add_installer target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "ALL" "PROGRAM;OUTPUT" "DEPENDS")
    if(NOT TARVELLO_MAKENSIS)
        message(FATAL_ERROR "makensis not found: install nsis (WINDOWS_PACKAGES in scripts/common.sh)")
    endif()
    set(script ${PROJECT_SOURCE_DIR}/resources/windows/tarvello.nsi)
    add_custom_command(OUTPUT ${arg_OUTPUT}
        COMMAND ${TARVELLO_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION}
            -DPROGRAM=${arg_PROGRAM} -DOUTFILE=${arg_OUTPUT} ${script}
        DEPENDS ${script} ${PROJECT_SOURCE_DIR}/resources/windows/tarvello.ico ${arg_PROGRAM}
            ${arg_DEPENDS}
        COMMENT "Building the installer ${arg_OUTPUT}"
        VERBATIM)
    if(arg_ALL)
        add_custom_target(${target} ALL DEPENDS ${arg_OUTPUT})
    else()
        add_custom_target(${target} DEPENDS ${arg_OUTPUT})
    endif()
endfunction()

# tarvello_add_windows_packages(<program target>)
#
# Adds the target windows_packages, outside the default build: the program stripped, as
# tarvello.exe, and tarvello-<version>-setup.exe, which installs that same file, both in
# TARVELLO_PACKAGE_DIR.
function(tarvello_add_windows_packages program)
    set(stripped ${TARVELLO_PACKAGE_DIR}/tarvello.exe)
    set(setup ${TARVELLO_PACKAGE_DIR}/tarvello-${PROJECT_VERSION}-setup.exe)
    add_custom_command(OUTPUT ${stripped}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TARVELLO_PACKAGE_DIR}
        COMMAND ${CMAKE_STRIP} --strip-all -o ${stripped} $<TARGET_FILE:${program}>
        DEPENDS ${program}
        COMMENT "Stripping the program into ${stripped}"
        VERBATIM)
    tarvello_add_installer(windows_packages PROGRAM ${stripped} OUTPUT ${setup})
endfunction()
