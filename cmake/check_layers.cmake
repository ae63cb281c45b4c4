# The layer rules of curve, checked on the #include lines of the sources:
#   1. the core (common/, standards/, calculators/*, documents/,
#      engineer_report/, exchange/ apart from their screens: exchange's
#      writers and curve-export are core, its export dialog a screen) includes
#      no Qt header and nothing of platform/, screens/ or shell/;
#   2. nothing outside shell/ includes shell/ (the shell sits on top: it knows
#      every screen, no screen knows it);
#   3. platform/, the desktop seam, includes no folder that knows railways
#      (standards/, calculators/, documents/, engineer_report/, screens/,
#      shell/).
# A file is a screen's when a Designer form of its stem lies beside it, or its
# name ends in _qt.  Tests, benchmarks of the screens and tools assemble the
# program as a whole and may include the shell; the core's own tests are held
# to rule 1 by their build, which has no Qt.
#
#   cmake -DROOT=<source folder> -P check_layers.cmake
#   cmake -DROOT=<fixture> -DEXPECT="<file>;<file>" -P check_layers.cmake
# The second form passes only when exactly the listed files break a rule
# (the check's own test).
if(NOT ROOT)
    message(FATAL_ERROR "ROOT not given")
endif()

set(core_folders common standards calculators documents engineer_report exchange)
set(domain_folders standards calculators documents engineer_report exchange screens shell)

file(GLOB_RECURSE sources RELATIVE ${ROOT}
    ${ROOT}/common/*.h ${ROOT}/common/*.cpp
    ${ROOT}/standards/*.h ${ROOT}/standards/*.cpp
    ${ROOT}/calculators/*.h ${ROOT}/calculators/*.cpp
    ${ROOT}/documents/*.h ${ROOT}/documents/*.cpp
    ${ROOT}/engineer_report/*.h ${ROOT}/engineer_report/*.cpp
    ${ROOT}/exchange/*.h ${ROOT}/exchange/*.cpp
    ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp
    ${ROOT}/screens/*.h ${ROOT}/screens/*.cpp)
list(SORT sources)

set(broken "")
set(report "")
foreach(file IN LISTS sources)
    string(REGEX MATCH "^[^/]+" top ${file})
    get_filename_component(dir ${file} DIRECTORY)
    get_filename_component(stem ${file} NAME_WE)
    set(assembles FALSE)
    if(file MATCHES "/(tests|tools|bench_qt)/")
        set(assembles TRUE)
    endif()
    set(screen FALSE)
    if(EXISTS ${ROOT}/${dir}/${stem}.ui OR stem MATCHES "_qt$")
        set(screen TRUE)
    endif()
    list(FIND core_folders ${top} core_index)
    set(core FALSE)
    if(core_index GREATER -1 AND NOT screen AND NOT assembles)
        set(core TRUE)
    endif()

    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header
            "${line}")
        set(rule "")
        if(core AND (header MATCHES "^Q" OR header MATCHES "^(platform|screens|shell)/"))
            set(rule "the core includes ${header}")
        elseif(NOT assembles AND header MATCHES "^shell/")
            set(rule "code below the shell includes ${header}")
        elseif(top STREQUAL "platform" AND NOT assembles)
            string(REGEX MATCH "^[^/]+" header_top "${header}")
            if(header MATCHES "/")
                list(FIND domain_folders ${header_top} domain_index)
                if(domain_index GREATER -1)
                    set(rule "the desktop seam includes ${header}")
                endif()
            endif()
        endif()
        if(rule)
            list(APPEND broken ${file})
            string(APPEND report "  ${file}: ${rule}\n")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES broken)

if(DEFINED EXPECT)
    list(SORT EXPECT)
    if(NOT broken STREQUAL EXPECT)
        message(FATAL_ERROR "Expected the rules broken by: ${EXPECT}\nFound:\n${report}")
    endif()
    message(STATUS "The broken rules were found:\n${report}")
elseif(broken)
    message(FATAL_ERROR "Layer rules broken:\n${report}")
else()
    list(LENGTH sources count)
    message(STATUS "Layer rules hold in ${count} files")
endif()
