# Helpers shared by the folder CMakeLists.

# pp_sources(VAR dir...) collects every .cpp below the given folders.
function(pp_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# pp_test(NAME dir LIBS... [THREADS gtest-filter]) builds one GoogleTest binary from every .cpp below dir.
# The tests the THREADS filter picks run code on more than one thread: they carry the CTest label
# "threads", which the thread-sanitizer pass runs (scripts/ci-tsan.sh).
function(pp_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "THREADS" "")
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} test_support GTest::gtest GTest::gtest_main)
  if(arg_THREADS)
    gtest_discover_tests(${name} TEST_FILTER "${arg_THREADS}" DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 120 LABELS threads)
    gtest_discover_tests(${name} TEST_FILTER "-${arg_THREADS}" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()

# pp_bench(NAME dir LIBS...) builds one Google Benchmark binary from every .cpp below dir.
function(pp_bench name dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark)
endfunction()
