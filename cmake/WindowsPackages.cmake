# The Windows packages: the program alone, stripped, to run from any folder, and its installer,
# built by NSIS's makensis (Debian's nsis) from resources/windows/tarvello.nsi.
#
# makensis is called directly rather than through CPack: CPack's NSIS generator writes its own
# script around a Windows installation of NSIS, where we want our own per-user script (with the
# Modern UI and the Norwegian language files that Debian's nsis ships), and makensis from Debian
# builds it in a fraction of a second.
find_program(TARVELLO_MAKENSIS makensis DOC "NSIS's makensis (Debian package nsis)")
set(TARVELLO_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packages CACHE PATH
    "Where the windows_packages target puts the program and its installer")

# tarvello_add_installer(<target> PROGRAM <file> OUTPUT <file> [FILE_TIME <seconds>]
#                        [VERSION <x.y.z>] [DEPENDS <target or file>...] [ALL])
#
# Adds <target>, which writes the installer OUTPUT of this project's version (or VERSION, for
# the tests of an update) that installs the file PROGRAM as tarvello.exe. makensis's warnings
# count as errors.
#
# The installer keeps the time of each file it stores and gives it to the installed copy. With
# FILE_TIME (seconds since 1970, UTC) the program is stored with that time, so that the same
# program makes the same installer, byte for byte; without it, with the time of PROGRAM.
# (makensis itself writes no time of its own: the installer's PE header is its stub's.)
function(tarvello_add_installer target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "ALL" "PROGRAM;OUTPUT;FILE_TIME;VERSION" "DEPENDS")
    if("${arg_VERSION}" STREQUAL "")
        set(arg_VERSION ${PROJECT_VERSION})
    endif()
    if(NOT TARVELLO_MAKENSIS)
        message(FATAL_ERROR "makensis not found: install nsis (WINDOWS_PACKAGES in scripts/common.sh)")
    endif()
    set(script ${PROJECT_SOURCE_DIR}/resources/windows/tarvello.nsi)
    set(program ${arg_PROGRAM})
    set(stamp)
    if(NOT "${arg_FILE_TIME}" STREQUAL "")
        set(program ${CMAKE_CURRENT_BINARY_DIR}/${target}-files/tarvello.exe)
        set(stamp
            COMMAND ${CMAKE_COMMAND} -E copy ${arg_PROGRAM} ${program}
            COMMAND touch --date=@${arg_FILE_TIME} ${program})
    endif()
    add_custom_command(OUTPUT ${arg_OUTPUT}
        ${stamp}
        COMMAND ${TARVELLO_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8 -DVERSION=${arg_VERSION}
            -DPROGRAM=${program} -DOUTFILE=${arg_OUTPUT} ${script}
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
#
# Built with SOURCE_DATE_EPOCH set (scripts/package sets the commit's time), both are the same
# bytes on every build: the linker and strip write it as the PE time stamp, and the installer
# stores the program with that time (it must be set when this build is configured too).
function(tarvello_add_windows_packages program)
    set(stripped ${TARVELLO_PACKAGE_DIR}/tarvello.exe)
    set(setup ${TARVELLO_PACKAGE_DIR}/tarvello-${PROJECT_VERSION}-setup.exe)
    add_custom_command(OUTPUT ${stripped}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TARVELLO_PACKAGE_DIR}
        COMMAND ${CMAKE_STRIP} --strip-all -o ${stripped} $<TARGET_FILE:${program}>
        DEPENDS ${program}
        COMMENT "Stripping the program into ${stripped}"
        VERBATIM)
    tarvello_add_installer(windows_packages PROGRAM ${stripped} OUTPUT ${setup}
        FILE_TIME "$ENV{SOURCE_DATE_EPOCH}")
endfunction()
