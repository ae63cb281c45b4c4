# Qt targets: curve_platform, curve_screens, curve and the screen tests.
#
# Every screen is a class with a Designer form of the same name (frmMPS.h,
# frmMPS.cpp, frmMPS.ui) in the folder of its subsystem; every such trio found
# below is part of curve_screens, so a new screen needs no edit here.  A screen
# test is a file <folder>/tests/<Name>_screen_test.cpp and becomes the test
# executable <Name>_screen_test, labelled "screens".
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Test)
# Plots save as SVG where Qt SVG is there (Debian: qt6-svg-dev); the static Qt
# of the Windows build is qtbase alone, and its plots save as PNG only.
find_package(Qt6 QUIET OPTIONAL_COMPONENTS Svg)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)

set(CURVE_SCREEN_FOLDERS screens shell standards documents calculators/speed
    calculators/weighted_speed calculators/min_radius calculators/vertical_curve
    calculators/transition exchange)

# Where the program's files are (no Qt): beside the program, or installed with
# the data folder found relative to the program, so an install tree can move.
add_library(curve_folders STATIC platform/program_folders.cpp)
target_include_directories(curve_folders PUBLIC ${PROJECT_SOURCE_DIR})
file(RELATIVE_PATH CURVE_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_DATADIR}/curve)
target_compile_definitions(curve_folders PRIVATE
    CURVE_DATA_FROM_PROGRAM="${CURVE_DATA_FROM_PROGRAM}"
    CURVE_SYSTEM_CONFIG_FOLDER="${CMAKE_INSTALL_FULL_SYSCONFDIR}/curve")

# The desktop seam.
add_library(curve_platform STATIC
    platform/desktop.cpp
    platform/plot_view.cpp
    platform/table_list.cpp
    platform/qt_desktop.cpp
    platform/qt_desktop_documents.cpp
    platform/scripted_desktop.cpp
    platform/scripted_desktop_documents.cpp
    platform/screen_registry.cpp
    platform/screen_kit.cpp
    platform/text_dump.cpp)
target_include_directories(curve_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(curve_platform PUBLIC curve_folders curve_core Qt6::Widgets Qt6::PrintSupport)
if(TARGET Qt6::Svg)
    target_link_libraries(curve_platform PUBLIC Qt6::Svg)
    target_compile_definitions(curve_platform PUBLIC CURVE_HAVE_SVG)
endif()

# Login configuration (no Qt): accounts file and password hashes.
add_library(curve_accounts STATIC shell/login_accounts.cpp)
target_include_directories(curve_accounts PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(curve_accounts PUBLIC PkgConfig::SODIUM)

# Credits file of the about, contact and acknowledgement screens (no Qt).
add_library(curve_credits STATIC shell/credits.cpp)
target_include_directories(curve_credits PUBLIC ${PROJECT_SOURCE_DIR})

# The version the about screen shows: the project version and, when the
# source is a git checkout, its revision, refreshed at every build.
add_custom_target(curve_version_header
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
        -DOUTPUT=${CMAKE_BINARY_DIR}/generated/curve_version.h
        -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/version_header.cmake
    BYPRODUCTS ${CMAKE_BINARY_DIR}/generated/curve_version.h
    COMMENT "Program version and source revision")

add_executable(curve-hash-password shell/hash_password_main.cpp)
target_link_libraries(curve-hash-password PRIVATE curve_accounts)
set_target_properties(curve-hash-password PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The screens.
set(CURVE_SCREEN_SOURCES "")
foreach(folder IN LISTS CURVE_SCREEN_FOLDERS)
    file(GLOB forms CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.ui)
    foreach(form IN LISTS forms)
        get_filename_component(stem ${form} NAME_WE)
        list(APPEND CURVE_SCREEN_SOURCES ${form}
            ${PROJECT_SOURCE_DIR}/${folder}/${stem}.h ${PROJECT_SOURCE_DIR}/${folder}/${stem}.cpp)
    endforeach()
endforeach()
# Screen code that is not a screen of its own: the pieces several calculator
# screens share (screens/) and the shell's navigation.
file(GLOB CURVE_SHARED_SCREEN_CODE CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/screens/*.h
    ${PROJECT_SOURCE_DIR}/screens/*.cpp)
list(APPEND CURVE_SCREEN_SOURCES ${CURVE_SHARED_SCREEN_CODE} ${PROJECT_SOURCE_DIR}/shell/navigation.cpp)
# Tutorial page images, built into the program.
list(APPEND CURVE_SCREEN_SOURCES ${PROJECT_SOURCE_DIR}/resources/tutorial/tutorial.qrc)
# The report window's bridge between the rich-text model and Qt, and the help
# texts compiled in.
list(APPEND CURVE_SCREEN_SOURCES ${PROJECT_SOURCE_DIR}/documents/rich_text_qt.cpp
    ${PROJECT_SOURCE_DIR}/documents/help.qrc)
# The engineer's report: its PDF and HTML rendering and the screens' "Export report...".
list(APPEND CURVE_SCREEN_SOURCES ${PROJECT_SOURCE_DIR}/engineer_report/report_pdf_qt.cpp
    ${PROJECT_SOURCE_DIR}/engineer_report/export_report_qt.cpp)
add_library(curve_screens STATIC ${CURVE_SCREEN_SOURCES})
set_target_properties(curve_screens PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
target_include_directories(curve_screens PUBLIC ${PROJECT_SOURCE_DIR})
target_include_directories(curve_screens PRIVATE ${CMAKE_BINARY_DIR}/generated)
add_dependencies(curve_screens curve_version_header)
target_link_libraries(curve_screens PUBLIC curve_platform curve_accounts curve_credits curve_core)

# Qt's headers compiled once for the screens and the seam (the larger part of a
# first build).  scripts/run.sh turns it on for the tree it makes; off by
# default, since ccache does not cache compilations that use it (those two
# targets then compile without ccache, which would only add its own work).
option(CURVE_PCH "Precompile the Qt headers of the screens (faster first build, no ccache)" OFF)
if(CURVE_PCH)
    set_target_properties(curve_screens curve_platform PROPERTIES CXX_COMPILER_LAUNCHER "")
    set(CURVE_QT_PCH <QApplication> <QWidget> <QLabel> <QLineEdit> <QPushButton> <QComboBox>
        <QListWidget> <QRadioButton> <QGroupBox> <QFrame> <QCheckBox> <QTextEdit> <QPainter>
        <QTimer> <QTextDocument> <QFile> <QDir> <QString> <QVariant> <QKeyEvent> <QMessageBox>
        <string> <vector>)
    target_precompile_headers(curve_platform PRIVATE ${CURVE_QT_PCH})
    target_precompile_headers(curve_screens REUSE_FROM curve_platform)
endif()

# The program.  It runs from build/bin with its data files beside it; installed,
# they are in share/curve (platform/program_folders.h).
set(CURVE_APP_ID "org.example.Curve" CACHE STRING
    "Application id of curve (desktop entry, icon and AppStream metadata): a reverse domain name")
add_executable(curve shell/main.cpp)
target_link_libraries(curve PRIVATE curve_screens)
target_compile_definitions(curve PRIVATE CURVE_APP_ID="${CURVE_APP_ID}")
set_target_properties(curve PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
install(TARGETS curve curve-hash-password RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# A read-only file that curve reads from its data folder (Desktop::dataFolder()):
# copied beside the program in the build tree and installed in share/curve.
function(curve_data_file source)
    get_filename_component(name ${source} NAME)
    configure_file(${source} ${CMAKE_BINARY_DIR}/bin/${name} COPYONLY)
    install(FILES ${source} DESTINATION ${CMAKE_INSTALL_DATADIR}/curve)
endfunction()
curve_data_file(${PROJECT_SOURCE_DIR}/resources/curve-accounts.conf)
curve_data_file(${PROJECT_SOURCE_DIR}/resources/credits.conf)
# The help viewer's key words.
curve_data_file(${PROJECT_SOURCE_DIR}/resources/help2.txt)

# Renders every screen for the documentation (scripts/screenshots.sh); not installed.
add_executable(curve_screenshots EXCLUDE_FROM_ALL shell/tools/screenshots.cpp)
target_link_libraries(curve_screenshots PRIVATE curve_screens)

# Tests (and the report window's benchmark) from here to the end of this file.
if(NOT BUILD_TESTING)
    return()
endif()
add_executable(accounts_tests shell/tests/login_accounts_test.cpp)
target_link_libraries(accounts_tests PRIVATE curve_accounts GTest::gtest_main)
target_compile_definitions(accounts_tests PRIVATE
    DEFAULT_ACCOUNTS_FILE="${PROJECT_SOURCE_DIR}/resources/curve-accounts.conf")
gtest_discover_tests(accounts_tests PROPERTIES LABELS core DISCOVERY_TIMEOUT 60)

add_executable(credits_tests shell/tests/credits_test.cpp)
target_link_libraries(credits_tests PRIVATE curve_credits GTest::gtest_main)
target_compile_definitions(credits_tests PRIVATE
    SHIPPED_CREDITS_FILE="${PROJECT_SOURCE_DIR}/resources/credits.conf")
gtest_discover_tests(credits_tests PROPERTIES LABELS core DISCOVERY_TIMEOUT 60)

add_executable(program_folders_tests platform/tests/program_folders_test.cpp)
target_link_libraries(program_folders_tests PRIVATE curve_folders GTest::gtest_main)
gtest_discover_tests(program_folders_tests PROPERTIES LABELS core DISCOVERY_TIMEOUT 60)

set(CURVE_SCREEN_TESTS "")
foreach(folder IN LISTS CURVE_SCREEN_FOLDERS ITEMS platform engineer_report)
    file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/tests/*_screen_test.cpp)
    list(APPEND CURVE_SCREEN_TESTS ${tests})
endforeach()
foreach(source IN LISTS CURVE_SCREEN_TESTS)
    get_filename_component(name ${source} NAME_WE)
    get_filename_component(dir ${source} DIRECTORY)
    add_executable(${name} ${source})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE curve_screens Qt6::Test)
    target_compile_definitions(${name} PRIVATE TEST_DATA_DIR="${CURVE_HOST_PATH_PREFIX}${dir}/data")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS screens TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()

# The screens once more on a high-DPI screen of the same room as 1024 x 768.
add_test(NAME stacking_screen_test_dpr2 COMMAND stacking_screen_test everyScreenFitsTheScreen)
set_tests_properties(stacking_screen_test_dpr2 PROPERTIES LABELS screens TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;CURVE_TEST_SCREEN=2048x1536")

# The GUI monkey: random, seeded events over every screen of the navigation
# table (shell/tests/monkey.cpp).  CI runs one fixed seed in the sanitizer build.
add_executable(curve_monkey shell/tests/monkey.cpp)
target_link_libraries(curve_monkey PRIVATE curve_screens Qt6::Test)
target_compile_definitions(curve_monkey PRIVATE
    CURVE_ACCOUNTS_FILE="${PROJECT_SOURCE_DIR}/resources/curve-accounts.conf"
    CURVE_SOURCE_DIR="${CURVE_HOST_PATH_PREFIX}${PROJECT_SOURCE_DIR}")
add_test(NAME curve_monkey COMMAND curve_monkey --seed 20261213 --events 10000)
set_tests_properties(curve_monkey PROPERTIES LABELS monkey TIMEOUT 1800
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The tutorial page images: made from the program's own screens by
# scripts/tutorial-pages.sh, and checked against them here.
add_executable(curve-tutorial-pages shell/tools/tutorial_pages_main.cpp)
target_link_libraries(curve-tutorial-pages PRIVATE curve_screens Qt6::Test)
add_test(NAME tutorial_pages_check
    COMMAND curve-tutorial-pages --check ${PROJECT_SOURCE_DIR}/resources/tutorial)
set_tests_properties(tutorial_pages_check PROPERTIES LABELS screens TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# End to end: the real program under xvfb-run, driven by xdotool, printing to
# a CUPS PDF printer.  Its screenshot and PDF are kept in build/e2e.
add_test(NAME curve_e2e
    COMMAND ${PROJECT_SOURCE_DIR}/shell/tests/e2e.sh $<TARGET_FILE:curve> ${CMAKE_BINARY_DIR}/e2e)
set_tests_properties(curve_e2e PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77
    RESOURCE_LOCK cups_printer)
add_test(NAME curve_e2e_radius_weighted
    COMMAND ${PROJECT_SOURCE_DIR}/shell/tests/e2e_radius_weighted.sh $<TARGET_FILE:curve> ${CMAKE_BINARY_DIR}/e2e/radius-weighted)
set_tests_properties(curve_e2e_radius_weighted PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77)
# Stacking and focus as a real window manager (openbox, 1024 x 768) reports
# them: the login in front of the main menu, failure messages in front of the
# please-wait notice and active, every window on the screen.
add_test(NAME curve_e2e_stacking
    COMMAND ${PROJECT_SOURCE_DIR}/shell/tests/e2e_stacking.sh $<TARGET_FILE:curve> ${CMAKE_BINARY_DIR}/e2e/stacking)
set_tests_properties(curve_e2e_stacking PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77)
# Under openbox too: the login keeps the keyboard through a click on the main
# menu's picture, APPLY unticks "Unrestricted", and the main menu comes back
# when the last window is hidden by a button.
add_test(NAME curve_e2e_flow
    COMMAND ${PROJECT_SOURCE_DIR}/shell/tests/e2e_flow.sh $<TARGET_FILE:curve> ${CMAKE_BINARY_DIR}/e2e/flow)
set_tests_properties(curve_e2e_flow PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77)

# The report window on its own under Xvfb and openbox: a vertical-curve report
# opened, saved as RTF and printed to the CUPS PDF printer (build/e2e-report).
add_executable(report_window_driver documents/tests/report_window_driver.cpp)
target_link_libraries(report_window_driver PRIVATE curve_screens)
add_test(NAME report_window_e2e
    COMMAND ${PROJECT_SOURCE_DIR}/documents/tests/report_e2e.sh
        $<TARGET_FILE:report_window_driver> ${CMAKE_BINARY_DIR}/e2e-report
        ${PROJECT_SOURCE_DIR}/calculators/vertical_curve/tests/data/vc_initial_summit.txt)
set_tests_properties(report_window_e2e PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77
    RESOURCE_LOCK cups_printer)

# Reports handed over as calculators hand them over, at 1024 x 768: a new
# document for each, the clipboard with xclip, a saved report in LibreOffice
# Writer and AbiWord, a copy made in Writer, a multi-page report printed to
# the CUPS PDF printer (the 32767-station one with CURVE_E2E_LARGEST=1)
# (build/e2e-reports).
add_test(NAME reports_e2e
    COMMAND ${PROJECT_SOURCE_DIR}/documents/tests/reports_e2e.sh
        $<TARGET_FILE:report_window_driver> ${CMAKE_BINARY_DIR}/e2e-reports
        ${PROJECT_SOURCE_DIR}/calculators/vertical_curve/tests/data/vc_initial_summit.txt
        ${PROJECT_SOURCE_DIR}/calculators/transition/tests/data/tl_long_noisy_end.txt)
set_tests_properties(reports_e2e PROPERTIES LABELS e2e TIMEOUT 1200 SKIP_RETURN_CODE 77
    RESOURCE_LOCK cups_printer)

# Timing of the report window with the largest report (not run by CTest):
#   cmake --build build --target report_window_bench && build/report_window_bench
if(CURVE_BENCH AND NOT CURVE_SANITIZE)
    add_executable(report_window_bench documents/bench_qt/report_window_bench.cpp)
    target_link_libraries(report_window_bench PRIVATE curve_screens benchmark::benchmark)
    # The engineer's report of a 32767-station table (docs/engineer-report.md).
    add_executable(engineer_report_bench engineer_report/bench_qt/engineer_report_bench.cpp)
    target_link_libraries(engineer_report_bench PRIVATE curve_screens benchmark::benchmark)
endif()

# End to end through the vertical-curve and transition screens: their reports
# must equal the core's golden files.  Screenshots and reports in build/e2e-curves.
add_test(NAME curves_e2e
    COMMAND ${PROJECT_SOURCE_DIR}/calculators/vertical_curve/tests/curves_e2e.sh
        $<TARGET_FILE:curve> ${CMAKE_BINARY_DIR}/e2e-curves)
set_tests_properties(curves_e2e PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77
    RESOURCE_LOCK cups_printer)
# The calculator screens as a user meets them: no message while typing, stale
# results marked, the first focus in the weighted-speed screen, tables copied
# to the X clipboard.  Screenshots and dumps in build/e2e-screens.
add_test(NAME screens_e2e
    COMMAND ${PROJECT_SOURCE_DIR}/calculators/tests/screens_e2e.sh
        $<TARGET_FILE:curve> ${CMAKE_BINARY_DIR}/e2e-screens)
set_tests_properties(screens_e2e PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77)
# "Export report..." on the transition screen: the PDF and the HTML written,
# naming the user and the curve and holding every row of the screen's list.
add_test(NAME engineer_report_e2e
    COMMAND ${PROJECT_SOURCE_DIR}/engineer_report/tests/engineer_report_e2e.sh
        $<TARGET_FILE:curve> ${CMAKE_BINARY_DIR}/e2e-engineer-report)
set_tests_properties(engineer_report_e2e PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77)
# Pages through the vertical-curve tutorial and prints its last page.
add_test(NAME tutorial_e2e
    COMMAND ${PROJECT_SOURCE_DIR}/shell/tests/e2e_tutorial.sh $<TARGET_FILE:curve>
        ${PROJECT_SOURCE_DIR}/resources/tutorial ${CMAKE_BINARY_DIR}/e2e-tutorial)
set_tests_properties(tutorial_e2e PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77
    RESOURCE_LOCK cups_printer)
