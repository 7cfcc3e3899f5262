# NEWS, the one place where a release's notes are written, read into what the Linux package
# carries: the Debian changelog, the AppStream metainfo's <releases> and the manual page's date.
#
# NEWS holds, after a title, one entry per version, newest first:
#
#   Tarvello 0.1.0 (2026-12-12)
#
#     * A point, which may go on
#       in lines indented by four spaces.
#
# tarvello_read_news(<NEWS file> VERSION <version> CHANGELOG <file> RELEASES_XML <variable>
#                    DATE <variable>)
#
# Writes the Debian changelog of every entry to CHANGELOG, sets RELEASES_XML to the <release>
# elements of every entry and DATE to the date of VERSION's entry. A line it does not
# understand, or a newest entry that is not VERSION's, stops the configuration: the version in
# CMakeLists.txt and NEWS go together.
function(tarvello_read_news news)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "VERSION;CHANGELOG;RELEASES_XML;DATE" "")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news})
    file(READ ${news} text)
    # The text is split into a list of lines: characters that CMake's lists treat specially
    # stand in for themselves as control characters until the texts are written.
    string(ASCII 1 semicolon)
    string(ASCII 2 open_bracket)
    string(ASCII 3 close_bracket)
    string(REPLACE ";" "${semicolon}" text "${text}")
    string(REPLACE "[" "${open_bracket}" text "${text}")
    string(REPLACE "]" "${close_bracket}" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    # The closing line's time of day is a convention: NEWS gives the date alone.
    set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    set(day_names Sun Mon Tue Wed Thu Fri Sat)
    set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)

    set(changelog "")
    set(releases "")
    set(date "")
    set(version "")
    set(item "")
    set(number 0)
    # A sentinel heading at the end closes the last entry like any other.
    list(APPEND lines "Tarvello end")
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "^    [^ ]" AND NOT item STREQUAL "")
            string(STRIP "${line}" continued)
            string(APPEND item " ${continued}")
            string(APPEND changelog "${line}\n")
            continue()
        endif()
        # Anything else ends the point being read.
        if(NOT item STREQUAL "")
            string(REPLACE "&" "&amp;" item "${item}")
            string(REPLACE "<" "&lt;" item "${item}")
            string(REPLACE ">" "&gt;" item "${item}")
            string(APPEND releases "          <li>${item}</li>\n")
            set(item "")
        endif()
        if(line MATCHES "^  \\* (.+)$" AND NOT version STREQUAL "")
            set(item "${CMAKE_MATCH_1}")
            string(APPEND changelog "${line}\n")
        elseif(line MATCHES "^Tarvello ")
            if(NOT version STREQUAL "")
                # Sakamoto's rule for the day of the week.
                math(EXPR y "${year}")
                if(month LESS 3)
                    math(EXPR y "${y} - 1")
                endif()
                math(EXPR m "${month} - 1")
                list(GET month_offsets ${m} offset)
                math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
                list(GET day_names ${weekday} weekday)
                list(GET month_names ${m} month_name)
                string(APPEND changelog
                    "\n -- Tarvello <post@tarvello.no>  ${weekday}, ${day_text} ${month_name} ${year} 12:00:00 +0000\n")
                string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
            endif()
            if(line STREQUAL "Tarvello end")
                break()
            endif()
            if(NOT line MATCHES "^Tarvello ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
                message(FATAL_ERROR "${news}:${number}: not a heading \"Tarvello X.Y.Z (YYYY-MM-DD)\": ${line}")
            endif()
            set(version ${CMAKE_MATCH_1})
            set(year ${CMAKE_MATCH_2})
            set(day_text ${CMAKE_MATCH_4})
            # Without their leading zeros, which math() would not take as decimal.
            math(EXPR month "1${CMAKE_MATCH_3} - 100")
            math(EXPR day "1${CMAKE_MATCH_4} - 100")
            set(iso_date "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
            if(changelog STREQUAL "")
                if(NOT version STREQUAL arg_VERSION)
                    message(FATAL_ERROR "${news}:${number}: the newest entry is ${version}'s, not "
                        "${arg_VERSION}'s: NEWS begins with what the version in CMakeLists.txt brings")
                endif()
                set(date ${iso_date})
            endif()
            if(NOT changelog STREQUAL "")
                string(APPEND changelog "\n")
            endif()
            string(APPEND changelog "tarvello (${version}) stable; urgency=medium\n\n")
            string(APPEND releases
                "    <release version=\"${version}\" date=\"${iso_date}\">\n      <description>\n        <ul>\n")
        elseif(line MATCHES "^ *$" OR version STREQUAL "")
            # Blank lines, and the title above the first entry.
        else()
            message(FATAL_ERROR "${news}:${number}: neither a heading, a point (\"  * \") nor "
                "its continuation (four spaces): ${line}")
        endif()
    endforeach()

    if(date STREQUAL "")
        message(FATAL_ERROR "${news} has no entry for version ${arg_VERSION}: add one "
            "(\"Tarvello ${arg_VERSION} (YYYY-MM-DD)\") at its top with what it brings")
    endif()
    foreach(var changelog releases)
        string(REPLACE "${semicolon}" ";" ${var} "${${var}}")
        string(REPLACE "${open_bracket}" "[" ${var} "${${var}}")
        string(REPLACE "${close_bracket}" "]" ${var} "${${var}}")
    endforeach()
    file(WRITE ${arg_CHANGELOG} "${changelog}")
    set(${arg_RELEASES_XML} "${releases}" PARENT_SCOPE)
    set(${arg_DATE} ${date} PARENT_SCOPE)
endfunction()
