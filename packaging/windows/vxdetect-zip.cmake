# What a Windows user of VXDetect downloads: a ZIP with VXDetect.exe, its
# resource library VXDETECT.crl and a short README, made by CPack:
#   scripts/build-win32.sh && (cd build-win32 && cpack)
# Included from detector/win32/CMakeLists.txt (the program's own build tree).
set(VXDETECT_WINDOWS_README ${CMAKE_CURRENT_LIST_DIR}/VXDetect-README.txt)

install(TARGETS VXDetect RUNTIME DESTINATION . COMPONENT vxdetect)
# The resource library is a DLL of resources only; it keeps its .crl name.
install(FILES $<TARGET_FILE:VXDETECT_crl> DESTINATION . COMPONENT vxdetect)
install(FILES ${VXDETECT_WINDOWS_README} DESTINATION . RENAME README.txt COMPONENT vxdetect)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME VXDetect)
set(CPACK_PACKAGE_VERSION 1.0)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_FILE_NAME VXDetect-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
# One folder inside the ZIP, named like the ZIP, so unpacking makes no mess.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENTS_ALL vxdetect)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
