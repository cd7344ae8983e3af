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
# The tests themselves need no more than light optimisation; the program they
# test keeps its own. Each test file compiles in a fifth less time.
set(ONDALINE_TEST_OPTIMISATION $<$<CONFIG:Release>:-O1>)
target_compile_options(ondaline_testsupport PRIVATE ${ONDALINE_TEST_OPTIMISATION})
# The tests of the whole program start from the support's header set.
target_precompile_headers(ondaline_testsupport PRIVATE ${ONDALINE_PCH_WIDGETS} ${ONDALINE_PCH_TESTS})

file(GLOB_RECURSE ONDALINE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*/tst_*.cpp)
foreach(test_source ${ONDALINE_TESTS})
  get_filename_component(test_dir ${test_source} DIRECTORY)
  file(RELATIVE_PATH test_folder ${CMAKE_SOURCE_DIR}/tests ${test_dir})
  # LibreOffice does the work of the interoperability tests: run once, in
  # the release build. The sanitizers see the same reading and writing of
  # the corpus in the document layer's tests.
  if(ONDALINE_SANITIZE AND test_folder STREQUAL "interop")
    continue()
  endif()
  get_filename_component(test_name ${test_source} NAME_WE)
  string(REGEX REPLACE "^tst_" "" test_name ${test_name})
  string(REPLACE "/" "_" target_folder ${test_folder})
  set(target tst_${target_folder}_${test_name})
  add_executable(${target} ${test_source})
  # A test includes its own moc output: the file AUTOMOC adds beside it holds
  # nothing, and loading the header set for it cost more than its test.
  set_source_files_properties(${CMAKE_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  if(test_folder MATCHES "^platform/(documentfile|formats|rtf|text)$")
    # The document layer's tests run without widgets; the first of them
    # builds the header set the others start from.
    target_link_libraries(${target} PRIVATE ondaline_base Qt6::Test)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${target} PRIVATE
      ONDALINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      ONDALINE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
    if(NOT ONDALINE_DOCUMENT_TESTS_PCH)
      set(ONDALINE_DOCUMENT_TESTS_PCH ${target})
      target_precompile_headers(${target} PRIVATE ${ONDALINE_PCH_DOCUMENT} ${ONDALINE_PCH_TESTS})
    else()
      target_precompile_headers(${target} REUSE_FROM ${ONDALINE_DOCUMENT_TESTS_PCH})
    endif()
  else()
    target_link_libraries(${target} PRIVATE ondaline_testsupport)
    target_precompile_headers(${target} REUSE_FROM ondaline_testsupport)
  endif()
  ondaline_warnings(${target})
  target_compile_options(${target} PRIVATE ${ONDALINE_TEST_OPTIMISATION})
  if(target STREQUAL "tst_documents_recovery")
    # Ends the program itself with signals.
    add_dependencies(${target} ondaline)
  endif()
  add_test(NAME ${test_folder}/${test_name} COMMAND ${target})
  # Recovery copies of the documents a test edits, and the lists of recent
  # documents its opens and saves make, stay in the build folder.
  set_tests_properties(${test_folder}/${test_name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/offscreen.json;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state/${target};XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-state/${target}/donnees;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-state/${target}/config"
    TIMEOUT 600)
  if(ONDALINE_SANITIZE AND target STREQUAL "tst_app_errorbox")
    # The leaks it allows are Qt's, recognised by their whole allocation
    # stack through Qt's libraries; the other tests record the short stack,
    # which costs far less at each allocation.
    set_property(TEST ${test_folder}/${test_name} APPEND PROPERTY ENVIRONMENT
                 "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0")
  endif()
endforeach()
