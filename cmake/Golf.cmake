# One static library per folder: every .cpp/.h/.ui directly in the folder (and
# its named subfolders) belongs to it; tests/tst_*.cpp each become one test.
set(GOLF_WARNINGS -Wall -Wextra -Wno-unused-parameter)

function(golf_library name)
  cmake_parse_arguments(G "" "" "SUBDIRS;LIBS;RESOURCES" ${ARGN})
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
endfunction()

# Test executables: tests/tst_<name>.cpp -> test "<folder>.<name>".
# Shared helpers of a folder's tests live in tests/support/ (or tests/*_support.cpp).
function(golf_tests folder)
  cmake_parse_arguments(G "" "" "LIBS" ${ARGN})
  # Local channel and lock names get a suffix per build folder and test, so
  # runs at once never reach each other's windows (LocalMessenger).
  string(MD5 build_id "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${build_id}" 0 8 build_id)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp)
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    string(REPLACE "tst_" "" short ${base})
    set(exe test_${folder}_${short})
    add_executable(${exe} ${t})
    target_compile_options(${exe} PRIVATE ${GOLF_WARNINGS})
    target_link_libraries(${exe} PRIVATE ${G_LIBS} Qt6::Test)
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${folder}.${short} COMMAND ${exe})
    set_tests_properties(${folder}.${short} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GOLF_SOURCE_DIR=${CMAKE_SOURCE_DIR};GOLF_TEST_CHANNEL_SUFFIX=${build_id}-${folder}.${short}"
      TIMEOUT 120)
  endforeach()
endfunction()
