# Fuzz targets: every <folder>/fuzz/<target>_fuzz.cpp, with its seeds in
# <folder>/fuzz/corpus/<target>/ and the inputs that once found a fault in
# <folder>/fuzz/regress/<target>/.
#
# With CURVE_FUZZ (clang, a build tree of its own, see scripts/fuzz.sh) each
# becomes the libFuzzer program <target>_fuzz.  In every other build each
# becomes <target>_replay, a core test that runs the seeds and the regression
# inputs through the same entry point, so that a fault once found stays mended.
file(GLOB CURVE_FUZZ_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/*/fuzz/*_fuzz.cpp
    ${PROJECT_SOURCE_DIR}/*/*/fuzz/*_fuzz.cpp)

if(CURVE_FUZZ)
    add_custom_target(fuzz_targets)
endif()

foreach(source IN LISTS CURVE_FUZZ_SOURCES)
    get_filename_component(stem ${source} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" target ${stem})
    get_filename_component(fuzz_dir ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${fuzz_dir})
    # VXDetect shares no code with curve.
    if(folder MATCHES "^detector/")
        if(WIN32)
            continue()
        endif()
        set(libs vxdetect_linux)
    else()
        set(libs curve_core)
    endif()
    if(CURVE_FUZZ)
        add_executable(${target}_fuzz ${source})
        target_link_libraries(${target}_fuzz PRIVATE ${libs})
        target_link_options(${target}_fuzz PRIVATE -fsanitize=fuzzer)
        add_dependencies(fuzz_targets ${target}_fuzz)
        set_property(GLOBAL APPEND PROPERTY CURVE_FUZZ_LIST "${target}_fuzz ${fuzz_dir}")
    elseif(BUILD_TESTING)
        add_executable(${target}_replay ${source} ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
        target_link_libraries(${target}_replay PRIVATE ${libs})
        add_test(NAME fuzz_replay.${target}
            COMMAND ${target}_replay ${fuzz_dir}/corpus/${target} ${fuzz_dir}/regress/${target})
        set_tests_properties(fuzz_replay.${target} PROPERTIES LABELS core TIMEOUT 300)
    endif()
endforeach()

if(CURVE_FUZZ)
    # One line per target for scripts/fuzz.sh: the program and its fuzz folder.
    get_property(list GLOBAL PROPERTY CURVE_FUZZ_LIST)
    string(REPLACE ";" "\n" list "${list}")
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz_targets.txt "${list}\n")
endif()
