# The Debian changelog (debian/changelog) is the one record of releases.
# vindrel_read_changelog(FILE) reads it and sets in the caller's scope:
#   VINDREL_CHANGELOG_VERSION    the newest entry's upstream version (without the Debian revision)
#   VINDREL_RELEASE_DATE         its date, YYYY-MM-DD
#   VINDREL_SOURCE_DATE_EPOCH    its time in seconds since 1970, or SOURCE_DATE_EPOCH when set
#   VINDREL_METAINFO_RELEASES    each upstream version's first entry as an AppStream <release>
#                                element, newest first (a later Debian revision is no release)
# Run as a script (cmake -DCHANGELOG=FILE -P changelog.cmake) it prints the newest version;
# with -DWHAT=epoch, VINDREL_SOURCE_DATE_EPOCH.

# Sets version (upstream, without the Debian revision), date (YYYY-MM-DD) and stamp (the
# entry's RFC 5322 date) of one changelog entry in the caller's scope.
function(_vindrel_changelog_entry entry)
    string(REGEX MATCH "^vindrel \\(([^)]+)\\)" _ "${entry}")
    string(REGEX REPLACE "-[^-]+$" "" version "${CMAKE_MATCH_1}")
    # After the maintainer, two spaces and the date in RFC 5322 form.
    if(NOT entry MATCHES
            "  (([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) [0-9:]+ [+-][0-9]+)$")
        message(FATAL_ERROR "changelog entry ${version} has no date in RFC 5322 form: ${entry}")
    endif()
    set(stamp "${CMAKE_MATCH_1}")
    set(day ${CMAKE_MATCH_3})
    set(year ${CMAKE_MATCH_5})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_4} month)
    math(EXPR month "${month} + 1")
    foreach(part month day)
        string(LENGTH "${${part}}" length)
        if(length EQUAL 1)
            set(${part} 0${${part}})
        endif()
    endforeach()
    set(version ${version} PARENT_SCOPE)
    set(date ${year}-${month}-${day} PARENT_SCOPE)
    set(stamp "${stamp}" PARENT_SCOPE)
endfunction()

function(vindrel_read_changelog file)
    file(READ ${file} text)
    # A semicolon would split CMake's list of entries; it comes back when the text is written.
    string(REPLACE ";" "@SEMICOLON@" text "${text}")
    string(REGEX MATCHALL "vindrel \\(([^)]+)\\)[^\n]*\n\n([^\n]|\n[^\n])*\n\n -- [^\n]*"
        entries "${text}")
    if(NOT entries)
        message(FATAL_ERROR "${file} has no entry in Debian's format")
    endif()

    # The newest entry: the version and the time of this build.
    list(GET entries 0 entry)
    _vindrel_changelog_entry("${entry}")
    set(VINDREL_CHANGELOG_VERSION ${version} PARENT_SCOPE)
    set(VINDREL_RELEASE_DATE ${date} PARENT_SCOPE)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(VINDREL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
    else()
        execute_process(COMMAND date -d "${stamp}" +%s OUTPUT_VARIABLE epoch
            OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        set(VINDREL_SOURCE_DATE_EPOCH ${epoch} PARENT_SCOPE)
    endif()

    # Each upstream version is released by its first entry; later Debian revisions of it change
    # only the packaging. Read from the oldest, each release goes before the ones read so far.
    set(releases "")
    set(versions "")
    list(REVERSE entries)
    foreach(entry IN LISTS entries)
        _vindrel_changelog_entry("${entry}")
        # list(FIND), not IN_LIST, which script mode (-P) has no policy for.
        list(FIND versions ${version} seen)
        if(NOT seen EQUAL -1)
            continue()
        endif()
        list(APPEND versions ${version})
        # Each change ("  * text", continued on lines indented by four) becomes a paragraph.
        string(REGEX MATCHALL "\n  \\* ([^\n]|\n    )*" changes "${entry}")
        set(release "    <release version=\"${version}\" date=\"${date}\">\n      <description>\n")
        foreach(change IN LISTS changes)
            string(REGEX REPLACE "^\n  \\* " "" change "${change}")
            string(REGEX REPLACE "\n    " " " change "${change}")
            string(REPLACE "&" "&amp;" change "${change}")
            string(REPLACE "<" "&lt;" change "${change}")
            string(REPLACE "@SEMICOLON@" ";" change "${change}")
            string(APPEND release "        <p>${change}</p>\n")
        endforeach()
        string(APPEND release "      </description>\n    </release>\n")
        set(releases "${release}${releases}")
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
