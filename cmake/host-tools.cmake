# The build machine's own tools for a cross build (the Windows program, the web page): the same
# sources built for the build machine, in a build of their own (host-tools/, with
# VINDREL_HOST_TOOLS=ON), which tools/CMakeLists.txt declares and exports. That build is
# configured here, so that its export file is there to import: each tool is then an IMPORTED
# executable, host::NAME, used as $<TARGET_FILE:host::NAME>, whose path is written only in the
# export file. The target vindrel_host_tools builds them; what runs a tool depends on it.

set(VINDREL_HOST_TOOLS_BUILD ${PROJECT_BINARY_DIR}/host-tools)
# The build machine's own compiler, not the cross build's.
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${VINDREL_HOST_TOOLS_BUILD}
            -G ${CMAKE_GENERATOR} -DVINDREL_HOST_TOOLS=ON -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_C_COMPILER=cc -DCMAKE_CXX_COMPILER=c++
            -DVINDREL_PUBLISHER_ADDRESS=${VINDREL_PUBLISHER_ADDRESS}
            -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    RESULT_VARIABLE failed
    OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "the build machine's tools could not be configured in ${VINDREL_HOST_TOOLS_BUILD}")
endif()
include(${VINDREL_HOST_TOOLS_BUILD}/vindrel-host-tools.cmake)

# The files the tools' build makes, which what runs them waits for.
get_directory_property(imported IMPORTED_TARGETS)
set(tool_files "")
foreach(tool IN LISTS imported)
    if(tool MATCHES "^host::")
        get_target_property(file ${tool} IMPORTED_LOCATION_RELEASE)
        list(APPEND tool_files ${file})
    endif()
endforeach()
add_custom_target(vindrel_host_tools
    COMMAND ${CMAKE_COMMAND} --build ${VINDREL_HOST_TOOLS_BUILD}
    BYPRODUCTS ${tool_files}
    COMMENT "Building the build machine's tools"
    VERBATIM)
