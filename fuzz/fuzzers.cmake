# libFuzzer targets, built with clang only (the "fuzz" preset): every
# fuzz/fuzz_<name>.cpp is one fuzzer over the document layer, which is then
# built with the fuzzer's coverage instrumentation. Runs are by hand:
#   build/fuzz/bin/fuzz_rtf_read -max_total_time=300 CORPUS_DIR SEED_DIR
option(ONDALINE_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(ONDALINE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (use the fuzz preset)")
  endif()
  set(fuzz_coverage -fsanitize-coverage-ignorelist=${CMAKE_SOURCE_DIR}/fuzz/coverage-ignore.txt)
  target_compile_options(ondaline_base PRIVATE -fsanitize=fuzzer-no-link ${fuzz_coverage})
  file(GLOB ONDALINE_FUZZERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
  foreach(fuzz_source ${ONDALINE_FUZZERS})
    get_filename_component(fuzz_name ${fuzz_source} NAME_WE)
    add_executable(${fuzz_name} ${fuzz_source})
    target_link_libraries(${fuzz_name} PRIVATE ondaline_base)
    target_compile_options(${fuzz_name} PRIVATE -fsanitize=fuzzer ${fuzz_coverage})
    target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
    ondaline_warnings(${fuzz_name})
  endforeach()
  # The dictionary's list reader lives with its window, outside the document layer.
  target_sources(fuzz_word_list PRIVATE ${CMAKE_SOURCE_DIR}/src/dictionary/WordLists.cpp)
endif()
