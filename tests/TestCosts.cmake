# Read by ctest after the discovered tests of the plain build: its longest runs start first, so
# that in a parallel run none of them begins near the end and holds the whole run up (on a fresh
# checkout ctest has no timings of its own; once it has, they take over). The sanitized build runs
# shards and orders them itself.
set_tests_properties("TutorialRun.TheWholeGameIsPlayedToTheCredits" "RenderMemory.ResidentMemoryStaysFlatOverThousandsOfFrames"
  PROPERTIES COST 1000)
foreach(level IN ITEMS 1 2 3 4)
  set_tests_properties("Tutorial/TutorialLevels.DrawingOnlyTheShotFramesChangesNothing/Level${level}"
    PROPERTIES COST 1000)
endforeach()
