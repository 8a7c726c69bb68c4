# The name the system loads a library by (its SONAME, "libzip.so.4"), found from the file
# the linker would take; into the cache, for the package's dependencies too.
function(holecraft_soname variable name)
    find_library(library_${name} NAMES ${name} REQUIRED)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library_${name}} OUTPUT_VARIABLE dump
                    COMMAND_ERROR_IS_FATAL ANY)
    if(NOT dump MATCHES "SONAME +([^\n ]+)")
        message(FATAL_ERROR "no SONAME in ${library_${name}}")
    endif()
    set(${variable} ${CMAKE_MATCH_1} CACHE INTERNAL "")
endfunction()
