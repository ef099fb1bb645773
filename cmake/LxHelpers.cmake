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

function(lx_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  lx_warnings(${name})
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
    set(A_DEPS ${name}_units ${A_DEPS})
  endif()
  # The version text is the object library <name>_version, for the benchmarks and helpers that link the
  # program's units (its tests define their own).
  add_library(${name}_version OBJECT ${ver})
  set_target_properties(${name}_version PROPERTIES AUTOMOC OFF)
  add_executable(${name} ${mains})
  target_link_libraries(${name} PRIVATE ${name}_version ${A_DEPS})
  lx_warnings(${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${LX_BIN_DIR})
  if(TARGET lx_programs)
    add_dependencies(lx_programs ${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY LX_PROGRAM_NAMES ${name})
endfunction()

function(lx_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  lx_warnings(${name})
  # Every test runs headless, on fresh temporary roots that the test fixtures create.
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LX_TEST_BIN_DIR=${PROJECT_BINARY_DIR}/bin"
                       TIMEOUT 600)
endfunction()

