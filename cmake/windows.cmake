# curve for 64-bit Windows, cross-built with Debian's MinGW-w64 (-posix) and a
# static Qt made by scripts/build-qt-mingw.sh:
#   scripts/build-windows.sh        (configures build-windows/ with this file)
# Included from the top-level CMakeLists.txt when the target is Windows.
#
# Tests run under Wine (CMAKE_CROSSCOMPILING_EMULATOR); GoogleTest is built
# from Debian's source package googletest (/usr/src/googletest); libsodium
# comes from scripts/build-libsodium-win64.sh.  Everything is linked
# statically, so the programs need only the DLLs that come with Windows.
if(NOT CMAKE_CXX_COMPILER MATCHES "posix")
    message(FATAL_ERROR "Configure with --toolchain cmake/mingw-w64-posix.cmake")
endif()

set(CURVE_WINDOWS_DEPS "$ENV{HOME}/.cache/curve" CACHE PATH
    "Folder holding qt-6.4.2-mingw and libsodium-mingw")
set(CURVE_QT_MINGW "${CURVE_WINDOWS_DEPS}/qt-6.4.2-mingw" CACHE PATH "Static Qt for MinGW")
set(CURVE_SODIUM_MINGW "${CURVE_WINDOWS_DEPS}/libsodium-mingw" CACHE PATH "Static libsodium for MinGW")
list(APPEND CMAKE_FIND_ROOT_PATH ${CURVE_QT_MINGW} ${CURVE_SODIUM_MINGW})
list(APPEND CMAKE_PREFIX_PATH ${CURVE_QT_MINGW})
set(Qt6_DIR ${CURVE_QT_MINGW}/lib/cmake/Qt6 CACHE PATH "Qt 6 for MinGW")
# The host tools of the static Qt are Debian's (moc, rcc, uic of qt6-base-dev-tools).
if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${CURVE_SODIUM_MINGW}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
add_compile_definitions(SODIUM_STATIC)

# Static C and C++ runtimes (and winpthread) for every program.
add_link_options(-static -static-libgcc -static-libstdc++)

find_program(CURVE_WINE NAMES wine wine64)
if(CURVE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CURVE_WINE})
    # Wine shows this machine's root as drive Z:.
    set(CURVE_HOST_PATH_PREFIX "Z:")
endif()

# The screen tests draw with the offscreen platform, whose fonts on Windows
# come from one folder (QT_QPA_FONTDIR), not from the system: the same
# families the Linux tests have (DejaVu, Comic Neue), copied into the tree.
file(GLOB curve_test_fonts /usr/share/fonts/truetype/dejavu/*.ttf
    /usr/share/fonts/opentype/comic-neue/*.otf /usr/share/fonts/truetype/comic-neue/*.ttf)
file(COPY ${curve_test_fonts} DESTINATION ${CMAKE_BINARY_DIR}/test-fonts)

# GoogleTest from source, built for Windows like the rest.
if(BUILD_TESTING)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# No benchmarks: they time the Linux build.
set(CURVE_BENCH OFF)

# Settings not beside the program: an administrator's accounts file is in the
# machine's program-data folder.
set(CMAKE_INSTALL_SYSCONFDIR "C:/ProgramData")

# Test discovery starts the test programs under Wine: allow Wine's first start.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# After every target exists: the pieces only a Windows build needs.
function(curve_windows_targets)
    # The whole-file writer of Windows, and its tests in place of the POSIX ones.
    target_sources(curve_common PRIVATE ${PROJECT_SOURCE_DIR}/common/report_file_windows.cpp)
    if(TARGET common_tests)
        get_target_property(sources common_tests SOURCES)
        list(FILTER sources EXCLUDE REGEX "report_file_test\\.cpp$")
        list(APPEND sources ${PROJECT_SOURCE_DIR}/common/tests/report_file_windows_test.cpp)
        set_target_properties(common_tests PROPERTIES SOURCES "${sources}")
    endif()
    if(TARGET curve_platform)
        # The text dump's trigger (no SIGUSR1 on Windows).
        target_sources(curve_platform PRIVATE ${PROJECT_SOURCE_DIR}/platform/text_dump_windows.cpp)
    endif()
    if(TARGET curve)
        # A desktop program: no console window.
        set_target_properties(curve PROPERTIES WIN32_EXECUTABLE ON)
    endif()
    # Screen tests and tools run on the offscreen platform, linked in since
    # plugins of a static Qt are not loaded at run time.
    set(targets curve_monkey curve-tutorial-pages curve_screenshots report_window_driver curve)
    foreach(source IN LISTS CURVE_SCREEN_TESTS)
        get_filename_component(name ${source} NAME_WE)
        list(APPEND targets ${name})
    endforeach()
    foreach(target IN LISTS targets)
        if(TARGET ${target})
            qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
        endif()
    endforeach()
    # The tutorial pages in the sources are drawn on Linux; Windows draws the
    # same screens with other hinting, so comparing them says nothing here.
    if(TEST tutorial_pages_check)
        set_tests_properties(tutorial_pages_check PROPERTIES DISABLED TRUE)
    endif()
    # Every test of the programs' screens gets the fonts (see above).  Wine
    # keeps variables named QT_* from the programs it runs: they go as
    # CURVE_QT_*, which the screen tests' set-up turns back.
    get_property(tests DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_property(environment TEST ${test} PROPERTY ENVIRONMENT)
        list(APPEND environment
            "QT_QPA_FONTDIR=${CURVE_HOST_PATH_PREFIX}${CMAKE_BINARY_DIR}/test-fonts")
        list(TRANSFORM environment REPLACE "^QT_" "CURVE_QT_")
        set_property(TEST ${test} PROPERTY ENVIRONMENT "${environment}")
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL curve_windows_targets)
