# Every bench/bench_<name>.cpp is one benchmark executable, built on demand
# (its own target, or "benchmarks" for all of them) and never run by the test
# suite. bench_rtf_* use the document layer only.
file(GLOB ONDALINE_BENCHMARKS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/bench_*.cpp)
foreach(bench_source ${ONDALINE_BENCHMARKS})
  get_filename_component(bench_name ${bench_source} NAME_WE)
  # Timed in release builds; the suite's builds leave them out.
  add_executable(${bench_name} EXCLUDE_FROM_ALL ${bench_source})
  list(APPEND ONDALINE_BENCHMARK_TARGETS ${bench_name})
  if(bench_name MATCHES "^bench_rtf")
    target_link_libraries(${bench_name} PRIVATE ondaline_base)
  else()
    target_link_libraries(${bench_name} PRIVATE ondaline_core)
  endif()
  target_compile_definitions(${bench_name} PRIVATE
    ONDALINE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  ondaline_warnings(${bench_name})
endforeach()
add_custom_target(benchmarks DEPENDS ${ONDALINE_BENCHMARK_TARGETS})
