# Writes OUTPUT with the program version and the source revision (when
# SOURCE_DIR is a git checkout and git is at hand).  The file is rewritten
# only when its text changes, so an unchanged revision rebuilds nothing.
set(revision "")
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
        OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
        set(revision "")
    endif()
endif()
set(text "#pragma once\n// Generated at build time; do not edit.\n#define CURVE_VERSION \"${VERSION}\"\n#define CURVE_SOURCE_REVISION \"${revision}\"\n")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
else()
    set(old "")
endif()
if(NOT old STREQUAL text)
    file(WRITE ${OUTPUT} "${text}")
endif()
