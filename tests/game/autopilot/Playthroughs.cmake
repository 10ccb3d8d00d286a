# Run by CTest after test_game's tests are discovered (its list is test_game_TESTS): the long
# playthroughs get the "playthrough" label (ctest -LE playthrough leaves them out), a time limit
# that fits them, and a high cost so a parallel run starts them first.
foreach(playthrough IN ITEMS "ProgressionTest.ASevenYearOldOpensEveryLevel")
  list(FIND test_game_TESTS "${playthrough}" found)
  if(NOT found EQUAL -1)
    set_tests_properties("${playthrough}" PROPERTIES LABELS playthrough TIMEOUT 900 COST 1000)
  endif()
endforeach()
