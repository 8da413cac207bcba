# CHANGELOG, at the top of the source, is the one record of releases, upstream's own: each
# release is a line "VERSION (YYYY-MM-DD)", a blank line, and its changes, each "  * text"
# continued on lines indented by four; the newest first, releases apart by a blank line.
# debian/changelog follows it (tests/packaging/check-debian-identity).
# vindrel_read_changelog(FILE) reads it and sets in the caller's scope:
#   VINDREL_CHANGELOG_VERSION    the newest release's version, which project() takes
#   VINDREL_RELEASE_DATE         its date, YYYY-MM-DD
#   VINDREL_SOURCE_DATE_EPOCH    its first second (UTC) since 1970, or SOURCE_DATE_EPOCH when set
#   VINDREL_METAINFO_RELEASES    each release as an AppStream <release> element, newest first
# Run as a script (cmake -DCHANGELOG=FILE -P changelog.cmake) it prints the newest version;
# with -DWHAT=epoch, VINDREL_SOURCE_DATE_EPOCH. It runs before project(), so it uses nothing
# that a project sets.

function(vindrel_read_changelog file)
    file(READ ${file} text)
    # A semicolon would split CMake's list of releases; it comes back when the text is written.
    string(REPLACE ";" "@SEMICOLON@" text "${text}")
    string(REGEX MATCHALL "(^|\n)[0-9]+\\.[0-9]+\\.[0-9]+ \\([0-9-]+\\)\n\n(  [^\n]*(\n|$))+"
        entries "${text}")
    if(NOT entries)
        message(FATAL_ERROR "${file} has no release \"VERSION (YYYY-MM-DD)\" followed by its changes")
    endif()

    set(releases "")
    set(first TRUE)
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE "^\n" "" entry "${entry}")
        if(NOT entry MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9])\\)\n")
            message(FATAL_ERROR "${file}: a release's date is not YYYY-MM-DD: ${entry}")
        endif()
        set(version ${CMAKE_MATCH_1})
        set(date ${CMAKE_MATCH_2})
        if(first)
            set(VINDREL_CHANGELOG_VERSION ${version} PARENT_SCOPE)
            set(VINDREL_RELEASE_DATE ${date} PARENT_SCOPE)
            if(DEFINED ENV{SOURCE_DATE_EPOCH})
                set(VINDREL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
            else()
                execute_process(COMMAND date -u -d "${date} 00:00:00" +%s OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
                set(VINDREL_SOURCE_DATE_EPOCH ${epoch} PARENT_SCOPE)
            endif()
            set(first FALSE)
        endif()
        # Each change ("  * text", continued on lines indented by four) becomes a paragraph.
        string(REGEX MATCHALL "\n  \\* ([^\n]|\n    )*" changes "${entry}")
        string(APPEND releases "    <release version=\"${version}\" date=\"${date}\">\n      <description>\n")
        foreach(change IN LISTS changes)
            string(REGEX REPLACE "^\n  \\* " "" change "${change}")
            string(REGEX REPLACE "\n    " " " change "${change}")
            string(REPLACE "&" "&amp;" change "${change}")
            string(REPLACE "<" "&lt;" change "${change}")
            string(REPLACE "@SEMICOLON@" ";" change "${change}")
            string(APPEND releases "        <p>${change}</p>\n")
        endforeach()
        string(APPEND releases "      </description>\n    </release>\n")
    endforeach()
    set(VINDREL_METAINFO_RELEASES "${releases}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    vindrel_read_changelog(${CHANGELOG})
    # On the standard output alone, where no warning of CMake's goes; with -DWHAT=epoch, the
    # release's time in seconds since 1970.
    if(WHAT STREQUAL "epoch")
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${VINDREL_SOURCE_DATE_EPOCH}")
    else()
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${VINDREL_CHANGELOG_VERSION}")
    endif()
endif()
