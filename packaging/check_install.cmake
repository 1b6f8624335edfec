# Installs into a scratch prefix and checks that every installed file is where a desktop expects it.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f
    bin/larkspur
    share/larkspur/QuenbyHelp.rtf share/larkspur/Card.wav share/larkspur/Shuffle.wav share/larkspur/ringout.wav
    share/larkspur/data/SaveGame.dat share/larkspur/data/Names2.dat share/larkspur/data/Points.dat
    share/larkspur/data/Welcome.dat
    share/man/man6/larkspur.6.gz share/doc/larkspur/copyright share/doc/larkspur/changelog.gz
    share/applications/larkspur.desktop share/metainfo/org.larkspur.Larkspur.metainfo.xml
    share/icons/hicolor/16x16/apps/larkspur.png share/icons/hicolor/48x48/apps/larkspur.png
    share/icons/hicolor/256x256/apps/larkspur.png)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
