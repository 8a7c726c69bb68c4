# The sanitized build's runtime defaults, linked into every program of the build: the window,
# the rater, the tests and the benchmarks alike, wherever they are defined.
add_library(holecraft_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp)

function(holecraft_link_sanitizer_defaults directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_link_libraries(${target} PRIVATE holecraft_sanitizer_defaults)
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        holecraft_link_sanitizer_defaults(${subdirectory})
    endforeach()
endfunction()
