# The product's identity, set here once: the name its users and their IT staff see, and the
# default of the publisher's web address (the build setting VINDREL_PUBLISHER_ADDRESS). The
# top CMakeLists.txt includes it, and configures every shipped file from it; the release
# scripts ask it, on the standard output:
#   cmake -DWHAT=name|address -P cmake/identity.cmake
# The copyright holder is debian/copyright's, which the build reads from there.

set(VINDREL_PRODUCT_NAME "Таблица за умножение")
set(VINDREL_DEFAULT_PUBLISHER_ADDRESS "vindrel.example")

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(WHAT STREQUAL "name")
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${VINDREL_PRODUCT_NAME}")
    elseif(WHAT STREQUAL "address")
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${VINDREL_DEFAULT_PUBLISHER_ADDRESS}")
    else()
        message(FATAL_ERROR "WHAT must be name or address")
    endif()
endif()
