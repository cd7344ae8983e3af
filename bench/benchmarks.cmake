# Every bench/bench_<name>.cpp is one benchmark executable, built with the
# program but not run by the test suite. bench_rtf_* use the document layer only.
file(GLOB ONDALINE_BENCHMARKS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/bench_*.cpp)
foreach(bench_source ${ONDALINE_BENCHMARKS})
  get_filename_component(bench_name ${bench_source} NAME_WE)
  # Timed in release builds only; the sanitizers' builds leave them out.
  if(ONDALINE_SANITIZE)
    add_executable(${bench_name} EXCLUDE_FROM_ALL ${bench_source})
  else()
    add_executable(${bench_name} ${bench_source})
  endif()
  if(bench_name MATCHES "^bench_rtf")
    target_link_libraries(${bench_name} PRIVATE ondaline_base)
  else()
    target_link_libraries(${bench_name} PRIVATE ondaline_core)
  endif()
  target_compile_definitions(${bench_name} PRIVATE
    ONDALINE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  ondaline_warnings(${bench_name})
endforeach()
