# Helpers so that a library, a program or a test binary is two lines of CMake.
#
#   lx_library(lx_store SOURCES a.cpp b.cpp DEPS lx_frame)
#   lx_program(lx4start BUILD 001 DATE 2026/12/21 SOURCES main.cpp ... DEPS lx_frame lx_ui)
#   lx_test(store_tests SOURCES tests/a_test.cpp DEPS lx_store)
#   lx_test(lx4start_tests SOURCES tests/a_test.cpp DEPS lx4start_units)   (a program's units: see lx_program)

set(LX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)

function(lx_warnings target)
  target_compile_options(${target} PRIVATE ${LX_WARNINGS})
  # Qt 6 reads narrow string literals as UTF-8, which is what our sources are.
  target_compile_definitions(${target} PRIVATE QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# Unity build (LX_UNITY): the units of a library or of a program are compiled together, a few to one compile,
# so that the headers and their templates are processed once per batch instead of once per unit.
function(lx_unity target)
  if(LX_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LX_UNITY_BATCH})
  endif()
endfunction()

# Units kept out of the unity batches of their folder's targets, because they define a helper or a constant of
# the same name as another unit there (tools/check-unity.py, test unity_names). Called in the folder's CMakeLists.
function(lx_unity_apart)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

function(lx_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  lx_warnings(${name})
  lx_unity(${name})
endfunction()

# A program carries its version text "Bld.<nnn> <date>" as plain bytes in the executable, where the
# start menu and the program list find it by searching the file for "Bld.".
function(lx_program name)
  cmake_parse_arguments(A "" "BUILD;DATE" "SOURCES;DEPS" ${ARGN})
  if(NOT A_BUILD)
    set(A_BUILD 001)
  endif()
  if(NOT A_DATE)
    set(A_DATE 2026/12/21)
  endif()
  set(ver ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.cpp)
  file(CONFIGURE OUTPUT ${ver} CONTENT
"// Generated: the version text of ${name}.
extern const char kLxBuildText[];
__attribute__((used)) const char kLxBuildText[] = \"Bld.${A_BUILD} ${A_DATE}\";
")
  # The program's units other than main.cpp are the object library <name>_units, which the program, its
  # tests and benchmarks link, so that each unit is compiled once. Every object of it is linked (an object
  # library is not searched like an archive), as when the units were the program's own sources.
  set(units ${A_SOURCES})
  list(FILTER units EXCLUDE REGEX "(^|/)main\\.cpp$")
  set(mains ${A_SOURCES})
  list(FILTER mains INCLUDE REGEX "(^|/)main\\.cpp$")
  if(units)
    add_library(${name}_units OBJECT ${units})
    target_link_libraries(${name}_units PUBLIC ${A_DEPS})
    lx_warnings(${name}_units)
    lx_unity(${name}_units)
    set(A_DEPS ${name}_units ${A_DEPS})
  endif()
  # The version text is the object library <name>_version, for the benchmarks and helpers that link the
  # program's units (its tests define their own).
  add_library(${name}_version OBJECT ${ver})
  set_target_properties(${name}_version PROPERTIES AUTOMOC OFF)
  add_executable(${name} ${mains})
  # main.cpp holds no class for moc (the forms are in the units): with precompiled headers, an empty moc unit
  # would cost their loading for nothing.
  if(LX_PCH)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  target_link_libraries(${name} PRIVATE ${name}_version ${A_DEPS})
  lx_warnings(${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${LX_BIN_DIR})
  if(TARGET lx_programs)
    add_dependencies(lx_programs ${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY LX_PROGRAM_NAMES ${name})
endfunction()

#   lx_test(commit_two_pc_tests SOURCES ... DEPS ... APART TwoPcDesk.AKioskLend* ...)
# APART names cases (GoogleTest filters) that run as ctest tests of their own, <name>.<case>, beside the rest
# of the binary: slow cases (two PCs on one share) then run side by side. A case that skips (outside CI) is
# listed by tools/test.sh from GoogleTest's reports; no ctest test is marked skipped by its output, which would
# hide a failing case of the same filter.
function(lx_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;APART" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  lx_warnings(${name})
  # Every test runs headless, on fresh temporary roots that the test fixtures create.
  set(env "QT_QPA_PLATFORM=offscreen;LX_TEST_BIN_DIR=${PROJECT_BINARY_DIR}/bin")
  # Each ctest test writes its GoogleTest reports into a folder of its own (tools/test.sh reads the skipped
  # cases from them): tests of one binary started at once would otherwise write one report over the other.
  set(reports "GTEST_OUTPUT=xml:${PROJECT_BINARY_DIR}/test-reports")
  if(A_APART)
    list(JOIN A_APART ":" apart)
    add_test(NAME ${name} COMMAND ${name} --gtest_filter=-${apart})
    foreach(case ${A_APART})
      string(REPLACE "*" "" label ${case})
      add_test(NAME ${name}.${label} COMMAND ${name} --gtest_filter=${case})
      set_tests_properties(${name}.${label} PROPERTIES ENVIRONMENT "${env};${reports}/${name}.${label}/" TIMEOUT 600)
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env};${reports}/${name}/" TIMEOUT 600)
endfunction()

# Precompiled headers: the Qt and standard headers most units include, compiled once for each set of compile
# flags (the targets lx_pch_core, lx_pch_widgets and their _tests twins with GoogleTest) and reused by every
# target of that set. A unit still includes what it uses: the build is the same with -DLX_PCH=OFF, which keeps
# the compile commands, and so a shared compiler cache, as they were without precompiled headers.
option(LX_PCH "Precompile the Qt and standard headers most units include" ON)
# Like the precompiled headers, the unity build changes every compile command; it follows LX_PCH unless set.
option(LX_UNITY "Compile the units of each library and program in batches (unity build)" ${LX_PCH})
set(LX_UNITY_BATCH 8 CACHE STRING "Units compiled together in one batch of the unity build")
# ccache serves compiles with precompiled headers only with these sloppiness settings.
if(LX_PCH AND LX_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${LX_CCACHE})
endif()

set(LX_PCH_CORE_HEADERS
    <algorithm> <array> <cstdint> <cstdio> <functional> <memory> <optional> <string> <utility> <vector>
    <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QElapsedTimer> <QFile> <QFileInfo> <QHash>
    <QList> <QMap> <QObject> <QProcess> <QRegularExpression> <QSet> <QString> <QStringList> <QTemporaryDir>
    <QThread> <QTimer>)
set(LX_PCH_WIDGETS_HEADERS
    <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDialog> <QEvent> <QFormLayout> <QFrame>
    <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget>
    <QMainWindow> <QMenu> <QMenuBar> <QMouseEvent> <QPainter> <QPlainTextEdit> <QProgressBar> <QPushButton>
    <QRadioButton> <QScreen> <QScrollBar> <QSpinBox> <QStatusBar> <QTabWidget> <QTableWidget> <QVBoxLayout>
    <QWidget>)

# lx_pch_<flavour>: an object library of one empty unit that compiles the headers of its flavour with the
# flags of the targets that reuse them (core: Qt Core; widgets: Qt Widgets; _tests: and GoogleTest).
function(lx_pch_target flavour)
  if(TARGET lx_pch_${flavour})
    return()
  endif()
  set(unit ${PROJECT_BINARY_DIR}/lx_pch/lx_pch_${flavour}.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "// Generated: the unit that carries the precompiled headers (${flavour}).\n")
  add_library(lx_pch_${flavour} OBJECT ${unit})
  set_target_properties(lx_pch_${flavour} PROPERTIES AUTOMOC OFF)
  set(headers ${LX_PCH_CORE_HEADERS})
  if(flavour MATCHES "^widgets")
    target_link_libraries(lx_pch_${flavour} PRIVATE Qt6::Widgets)
    list(APPEND headers ${LX_PCH_WIDGETS_HEADERS})
  else()
    target_link_libraries(lx_pch_${flavour} PRIVATE Qt6::Core)
  endif()
  if(flavour MATCHES "_tests$")
    target_link_libraries(lx_pch_${flavour} PRIVATE GTest::gtest)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  lx_warnings(lx_pch_${flavour})
  target_precompile_headers(lx_pch_${flavour} PRIVATE ${headers})
endfunction()

# The targets that <target> takes compile usage from: its link libraries and, through them, all they pass on
# (not the link-only libraries of a static library, which give no include paths or definitions).
function(lx_compile_deps target out)
  set(seen "")
  get_target_property(todo ${target} LINK_LIBRARIES)
  while(todo)
    list(POP_FRONT todo lib)
    if(NOT TARGET "${lib}" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(more ${lib} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND todo ${more})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(lx_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    lx_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once all targets are defined: every compiled target with the project's flags (lx_warnings) reuses the
# precompiled headers of its flavour.
function(lx_precompile_headers)
  if(NOT LX_PCH)
    return()
  endif()
  lx_targets_in(${PROJECT_SOURCE_DIR} targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    get_target_property(defs ${t} COMPILE_DEFINITIONS)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$" OR t MATCHES "^lx_pch_"
       OR NOT "QT_NO_NARROWING_CONVERSIONS_IN_CONNECT" IN_LIST defs)
      continue()
    endif()
    lx_compile_deps(${t} deps)
    if("Qt6::Widgets" IN_LIST deps)
      set(flavour widgets)
    elseif("Qt6::Core" IN_LIST deps)
      set(flavour core)
    else()
      continue()
    endif()
    if("GTest::gtest" IN_LIST deps)
      string(APPEND flavour _tests)
    endif()
    lx_pch_target(${flavour})
    target_precompile_headers(${t} REUSE_FROM lx_pch_${flavour})
  endforeach()
endfunction()
