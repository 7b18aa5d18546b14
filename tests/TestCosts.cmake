# Read by ctest after the discovered tests: the longest runs start first, so that in a parallel run
# none of them begins near the end and holds the whole run up (on a fresh checkout ctest has no
# timings of its own; once it has, they take over). The whole game's run is the plain build's
# longest; the sanitized build skips it and plays its stretches instead (TutorialLevelsTest's
# STRETCHES), which are that build's longest.
set_tests_properties("TutorialRun.TheWholeGameIsPlayedToTheCredits" PROPERTIES COST 1000)
foreach(stretch IN ITEMS 1To6 7To12 13To19 20To22 23To27 28To32 33To38 39To42 43To46 47To49 50To54
                         55To59)
  set_tests_properties("Game/Stretches.PlayedInOneRunFromTheSaveBeforeIt/Levels${stretch}"
    PROPERTIES COST 900)
endforeach()
