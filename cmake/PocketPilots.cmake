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

# A unit test that runs longer than this has hung.
set(PP_TEST_TIMEOUT 120)
# A playthrough plays the whole game, or every level of one kind, through fixed 1/60 s frames: tens of
# thousands of frames, about 10 s in the dev build, several times that under the sanitizers, and more
# again on a loaded two-core machine. Only a hang takes longer than this.
set(PP_PLAYTHROUGH_TIMEOUT 1500)

# pp_test(NAME dir LIBS... [THREADS filter] [PLAYTHROUGHS cost filter [cost filter...]]) builds one
# GoogleTest binary from every .cpp below dir. Filters are --gtest_filter patterns ("Suite.Test",
# "Suite.*", several joined by ':').
# - The tests the THREADS filter picks run code on more than one thread: they carry the CTest label
#   "threads", which the thread-sanitizer pass runs (scripts/ci-tsan.sh).
# - The tests a PLAYTHROUGHS filter picks are labelled "playthrough" (ctest -L / -LE playthrough), get
#   the playthrough timeout, and the given COST, so that a fresh build's ctest, with no timings yet,
#   starts the longest first (higher costs start earlier).
function(pp_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "THREADS" "PLAYTHROUGHS")
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} test_support GTest::gtest GTest::gtest_main)
  set(picked)
  if(arg_THREADS)
    gtest_discover_tests(${name} TEST_FILTER "${arg_THREADS}" DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT ${PP_TEST_TIMEOUT} LABELS threads)
    list(APPEND picked ${arg_THREADS})
  endif()
  set(rest ${arg_PLAYTHROUGHS})
  while(rest)
    list(POP_FRONT rest cost filter)
    if(NOT filter)
      message(FATAL_ERROR "pp_test(${name}): PLAYTHROUGHS takes pairs of a cost and a test filter")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER ${filter}
                         PROPERTIES LABELS playthrough TIMEOUT ${PP_PLAYTHROUGH_TIMEOUT} COST ${cost})
    list(APPEND picked ${filter})
  endwhile()
  if(picked)
    list(JOIN picked ":" filters)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${filters}" PROPERTIES TIMEOUT ${PP_TEST_TIMEOUT})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${PP_TEST_TIMEOUT})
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
