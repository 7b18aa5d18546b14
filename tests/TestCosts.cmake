# Read by ctest after the discovered tests: the longest runs start first, so that in a parallel run
# none of them begins near the end and holds the whole run up (on a fresh checkout ctest has no
# timings of its own; once it has, they take over).
set_tests_properties("TutorialRun.TheWholeGameIsPlayedToTheCredits" PROPERTIES COST 1000)
