# One static library per folder: every .cpp/.h/.ui directly in the folder (and
# its named subfolders) belongs to it; tests/tst_*.cpp each become one test.
set(GOLF_WARNINGS -Wall -Wextra -Wno-unused-parameter -Winvalid-pch)

# AddressSanitizer and UndefinedBehaviorSanitizer over every target (a build
# folder of its own: make sanitize). The tests then run with the options in
# GOLF_SANITIZER_ENV; leaks of the libraries below us are listed in lsan.supp.
option(GOLF_SANITIZE "build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(GOLF_SANITIZER_ENV)
set(GOLF_TEST_TIMEOUT 300)
if(GOLF_SANITIZE)
  set(GOLF_TEST_TIMEOUT 1200)   # everything runs a few times slower
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  set(GOLF_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1"
    # use_tls=0: the leak check's walk of the threads' dynamic TLS crashes at
    # the exit of the longer test programs (a fault of the sanitizer's tracer,
    # after every test has passed); blocks held only from TLS belong to the
    # libraries below (lsan.supp)
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0:use_tls=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endif()

# One precompiled Qt header shared by every target (a header per target costs
# more than it saves). Its Qt macros are those of a widgets target; a target
# without widgets (the stand-in database, NO_PCH) shares golf_core_pch.
add_library(golf_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/golf_pch.cpp)
target_link_libraries(golf_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)
target_compile_options(golf_pch PRIVATE ${GOLF_WARNINGS})
target_precompile_headers(golf_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/golf_pch.h)
# The targets without widgets share one of their own (golf_core_pch).
add_library(golf_core_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/golf_pch.cpp)
target_link_libraries(golf_core_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Sql)
target_compile_options(golf_core_pch PRIVATE ${GOLF_WARNINGS})
target_precompile_headers(golf_core_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/golf_core_pch.h)
option(GOLF_PCH "share one precompiled Qt header" ON)
# Without the precompiled header the same header text can still be included
# in every file: ccache then shares its results between build folders (a
# precompiled header differs from one folder to the next).
option(GOLF_PCH_PLAIN "with GOLF_PCH off, include the shared header unprecompiled" OFF)
# the header's Qt modules' include folders, without linking what the target does not use
function(golf_plain_header target header)
  target_compile_options(${target} PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/${header}")
  foreach(module ${ARGN})
    target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()
function(golf_use_pch target)
  cmake_parse_arguments(G "CORE" "" "" ${ARGN})
  if(NOT GOLF_PCH)
    if(GOLF_PCH_PLAIN)
      if(G_CORE)
        golf_plain_header(${target} golf_core_pch.h Core Gui Sql)
      else()
        golf_plain_header(${target} golf_pch.h Core Gui Widgets Sql)
      endif()
    endif()
    return()
  endif()
  if(G_CORE)
    target_precompile_headers(${target} REUSE_FROM golf_core_pch)
    target_compile_definitions(${target} PRIVATE QT_CORE_LIB QT_GUI_LIB QT_SQL_LIB)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM golf_pch)
  # the host's Qt macros, without linking what the target does not use
  target_compile_definitions(${target} PRIVATE QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_SQL_LIB)
endfunction()

# The tests' own two: the same Qt headers plus QtTest, one for widget tests
# and one for the database's (no widgets). QtTest costs a test file more to
# parse than the rest of it.
add_library(golf_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/golf_pch.cpp)
# the Qt modules of the platform library, which every widget test links:
# QtTest's headers change with each module's macro
target_link_libraries(golf_test_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network Qt6::SerialPort
  Qt6::PrintSupport Qt6::Test)
target_compile_options(golf_test_pch PRIVATE ${GOLF_WARNINGS})
target_precompile_headers(golf_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/golf_test_pch.h)
add_library(golf_core_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/golf_pch.cpp)
target_link_libraries(golf_core_test_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Sql Qt6::Test)
target_compile_options(golf_core_test_pch PRIVATE ${GOLF_WARNINGS})
target_precompile_headers(golf_core_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/golf_core_test_pch.h)
# QtTest names each target's folders in two macros that its headers use, so
# one header could not serve every test: the tests find their files through
# GOLF_SOURCE_DIR instead.
# Tests compile at -O1 with line tables only: their own code needs no speed,
# and it halves their share of a clean build (the libraries they test keep
# the build type's flags).
set(GOLF_TEST_FLAGS -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
option(GOLF_LEAN_TESTS "compile the tests' own code with -O1 -g1" ON)
if(GOLF_LEAN_TESTS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  list(APPEND GOLF_TEST_FLAGS -O1 -g1)
endif()
target_compile_options(golf_test_pch PRIVATE ${GOLF_TEST_FLAGS})
target_compile_options(golf_core_test_pch PRIVATE ${GOLF_TEST_FLAGS})
function(golf_use_test_pch target widgets)
  target_compile_options(${target} PRIVATE ${GOLF_TEST_FLAGS})
  if(NOT GOLF_PCH)
    if(GOLF_PCH_PLAIN)
      if(widgets)
        golf_plain_header(${target} golf_test_pch.h Core Gui Widgets Sql Test)
      else()
        golf_plain_header(${target} golf_core_test_pch.h Core Gui Sql Test)
      endif()
    endif()
    return()
  endif()
  if(widgets)
    target_precompile_headers(${target} REUSE_FROM golf_test_pch)
    target_compile_definitions(${target} PRIVATE QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_SQL_LIB QT_NETWORK_LIB
      QT_SERIALPORT_LIB QT_PRINTSUPPORT_LIB QT_TESTLIB_LIB)
  else()
    target_precompile_headers(${target} REUSE_FROM golf_core_test_pch)
    target_compile_definitions(${target} PRIVATE QT_CORE_LIB QT_GUI_LIB QT_SQL_LIB QT_TESTLIB_LIB)
  endif()
endfunction()

function(golf_library name)
  cmake_parse_arguments(G "NO_PCH" "" "SUBDIRS;LIBS;RESOURCES" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  foreach(sub ${G_SUBDIRS})
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.ui)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_library(${name} STATIC ${sources} ${G_RESOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${GOLF_WARNINGS})
  target_link_libraries(${name} PUBLIC ${G_LIBS})
  set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})
  if(G_NO_PCH)
    golf_use_pch(${name} CORE)
  else()
    golf_use_pch(${name})
  endif()
endfunction()

# Test programs: every tests/tst_<name>.cpp of a folder is one test
# "<folder>.<name>", run as `test_<folder> <name>` (GOLF_MERGED_TESTS: one
# program per folder, linked once) or as its own program `test_<folder>_<name>`.
# golf_test_target(var folder name) gives the program a test file lands in.
# Shared helpers of a folder's tests live in tests/support/ (or tests/*_support.cpp).
option(GOLF_MERGED_TESTS "one test program per folder" ON)
add_library(golf_test_runner STATIC ${CMAKE_SOURCE_DIR}/cmake/golf_test_runner.cpp)
target_compile_options(golf_test_runner PRIVATE ${GOLF_WARNINGS})
set_target_properties(golf_test_runner PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

function(golf_test_target var folder short)
  if(GOLF_MERGED_TESTS)
    set(${var} test_${folder} PARENT_SCOPE)
  else()
    set(${var} test_${folder}_${short} PARENT_SCOPE)
  endif()
endfunction()

function(golf_tests folder)
  cmake_parse_arguments(G "NO_PCH" "" "LIBS;PG" ${ARGN})
  # Local channel and lock names get a suffix per build folder and test, so
  # runs at once never reach each other's windows (LocalMessenger).
  string(MD5 build_id "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${build_id}" 0 8 build_id)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp)
  set(programs)
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    string(REPLACE "tst_" "" short ${base})
    golf_test_target(exe ${folder} ${short})
    if(NOT TARGET ${exe})
      add_executable(${exe})
      list(APPEND programs ${exe})
    endif()
    target_sources(${exe} PRIVATE ${t})
    if(GOLF_MERGED_TESTS)
      add_test(NAME ${folder}.${short} COMMAND ${exe} ${short})
    else()
      add_test(NAME ${folder}.${short} COMMAND ${exe})
    endif()
    set_tests_properties(${folder}.${short} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GOLF_SOURCE_DIR=${CMAKE_SOURCE_DIR};GOLF_TEST_CHANNEL_SUFFIX=${build_id}-${folder}.${short}"
      # on PostgreSQL every case copies a database; all programs at once share one server
      TIMEOUT ${GOLF_TEST_TIMEOUT})
    if(GOLF_SANITIZER_ENV)
      set_property(TEST ${folder}.${short} APPEND PROPERTY ENVIRONMENT ${GOLF_SANITIZER_ENV})
    endif()
    # tests named in PG run a second time on PostgreSQL (label "pg")
    if(short IN_LIST G_PG)
      set_tests_properties(${folder}.${short} PROPERTIES LABELS pg)
    endif()
  endforeach()
  foreach(exe ${programs})
    target_compile_options(${exe} PRIVATE ${GOLF_WARNINGS})
    target_link_libraries(${exe} PRIVATE ${G_LIBS} Qt6::Test golf_test_runner)
    if(G_NO_PCH)
      golf_use_test_pch(${exe} OFF)
    else()
      golf_use_test_pch(${exe} ON)
    endif()
    if(NOT GOLF_PCH)
      # the main macros of QtTest register instead (the shared headers say so otherwise)
      target_compile_options(${exe} PRIVATE -include ${CMAKE_SOURCE_DIR}/cmake/golf_test_case.h)
    endif()
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  endforeach()
endfunction()
