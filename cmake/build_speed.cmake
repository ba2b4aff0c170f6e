# Build speed: precompiled headers for the headers nearly every source file parses.
# Included from the root CMakeLists.txt after every target is declared.
#
# The headers of a precompiled set are included ahead of each source file of the target, so a
# file that forgets one of them still builds here: configure with -DGAME_PCH=OFF to see the
# includes every file really needs. The gain (measured): test files spend about 4 s of CPU each
# parsing googletest, googlemock and the platform's world and UI headers; game files about 2 s
# on the platform's.
option(GAME_PCH "Precompile the headers most sources include" ON)

# game_precompile(TARGET HEADERS...): TARGET's sources start with HEADERS precompiled. ccache
# refuses a source built with a precompiled header unless told that the macros and time stamps
# it holds are sound (they are: it hashes the header itself), so a ccache launcher is told.
# GCC 12 no longer treats the standard library as a system header once it comes precompiled,
# and its optimiser then reports the library's own string copies (any `std::string + "..."`)
# as out of bounds or overflowing, a known false alarm; those warnings are left to the builds
# without precompiled headers there (the tests still check every index at run time).
function(game_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  target_compile_options(${target} PRIVATE
    "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(launcher MATCHES "ccache" AND NOT launcher MATCHES "CCACHE_SLOPPINESS")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${launcher}")
  endif()
endfunction()

if(GAME_PCH)
  # What the game's libraries share: the world, its objects and the UI elements.
  set(game_pch_headers
    <algorithm> <functional> <memory> <string> <string_view> <vector>
    [["platform/core/world.h"]] [["platform/ui/canvas/canvas.h"]]
    [["platform/ui/canvas/rect_transform.h"]] [["platform/ui/controls/button.h"]]
    [["platform/ui/graphics/image.h"]] [["platform/ui/graphics/text.h"]])
  foreach(target platform foundation presentation interaction progression levels dressup host
                 content runner)
    game_precompile(${target} ${game_pch_headers})
  endforeach()

  # Every test target (found by what it links: googletest or a test harness, so renamed, moved
  # or new suites are covered) adds googletest and googlemock.
  function(game_test_targets dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
      game_test_targets(${sub} more)
      list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
  endfunction()
  if(GAME_BUILD_TESTS)
    game_test_targets(${CMAKE_SOURCE_DIR}/tests test_targets)
    foreach(target ${test_targets})
      get_target_property(type ${target} TYPE)
      get_target_property(libraries ${target} LINK_LIBRARIES)
      if(type MATCHES "EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY" AND
         libraries MATCHES "GTest::|test_")
        game_precompile(${target} <gtest/gtest.h> <gmock/gmock.h> ${game_pch_headers})
      endif()
    endforeach()
  endif()
endif()
