# Installs the IFC read-back (web-ifc, pinned by package-lock.json) into the
# build tree: cmake -DSOURCE=<this folder> -DTARGET=<build folder> -P setup.cmake
# An installation of the same lock file is kept, so a second run needs no
# network.
file(MAKE_DIRECTORY ${TARGET})
foreach(name package.json package-lock.json ifc_readback.mjs)
    configure_file(${SOURCE}/${name} ${TARGET}/${name} COPYONLY)
endforeach()
file(SHA256 ${SOURCE}/package-lock.json lock)
set(stamp ${TARGET}/node_modules/.curve-lock-${lock})
if(EXISTS ${stamp})
    return()
endif()
find_program(NPM npm)
if(NOT NPM)
    message(FATAL_ERROR "npm is missing: scripts/setup.sh installs it")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env CI=true ${NPM} ci --no-audit --no-fund
        --loglevel=error
    WORKING_DIRECTORY ${TARGET} RESULT_VARIABLE result INPUT_FILE /dev/null)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "npm ci failed (${result}) in ${TARGET}")
endif()
file(TOUCH ${stamp})
