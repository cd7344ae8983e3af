# Every tests/<folder>/tst_<name>.cpp is one Qt Test executable and one CTest
# test named <folder>/<name>. Other .cpp files of tests/support are shared,
# linked whole into each test (TestState.cpp has no caller).
file(GLOB ONDALINE_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp
     ${CMAKE_SOURCE_DIR}/tests/support/*.h)
add_library(ondaline_testsupport OBJECT ${ONDALINE_TEST_SUPPORT})
target_include_directories(ondaline_testsupport PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(ondaline_testsupport PUBLIC ondaline_core Qt6::Test)
target_compile_definitions(ondaline_testsupport PUBLIC
  ONDALINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  ONDALINE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
ondaline_warnings(ondaline_testsupport)

file(GLOB_RECURSE ONDALINE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/tst_*.cpp)
foreach(test_source ${ONDALINE_TESTS})
  get_filename_component(test_dir ${test_source} DIRECTORY)
  file(RELATIVE_PATH test_folder ${CMAKE_SOURCE_DIR}/tests ${test_dir})
  get_filename_component(test_name ${test_source} NAME_WE)
  string(REGEX REPLACE "^tst_" "" test_name ${test_name})
  string(REPLACE "/" "_" target_folder ${test_folder})
  set(target tst_${target_folder}_${test_name})
  add_executable(${target} ${test_source})
  if(test_folder MATCHES "^platform/(documentfile|rtf|text)$")
    # The document layer's tests run without widgets.
    target_link_libraries(${target} PRIVATE ondaline_base Qt6::Test)
    target_compile_definitions(${target} PRIVATE
      ONDALINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      ONDALINE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  else()
    target_link_libraries(${target} PRIVATE ondaline_testsupport)
  endif()
  ondaline_warnings(${target})
  if(target STREQUAL "tst_documents_recovery")
    # Ends the program itself with signals.
    add_dependencies(${target} ondaline)
  endif()
  add_test(NAME ${test_folder}/${test_name} COMMAND ${target})
  # Recovery copies of the documents a test edits stay in the build folder.
  set_tests_properties(${test_folder}/${test_name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/offscreen.json;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state/${target}"
    TIMEOUT 600)
endforeach()
