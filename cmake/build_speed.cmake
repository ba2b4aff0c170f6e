# Build speed: precompiled headers for the headers nearly every source file parses.
# Included from the root CMakeLists.txt after every target is declared.
#
# The headers of a precompiled set are included ahead of each source file of the target, so a
# file that forgets one of them still builds here: configure with -DGAME_PCH=OFF to see the
# includes every file really needs. The gain (measured): test files spend about 4 s of CPU each
# parsing googletest, googlemock and the platform's world and UI headers; game files about 2 s
# on the platform's.
option(GAME_PCH "Precompile the headers most sources include" ON)

# game_precompile(TARGET HEADERS...): TARGET's sources start with HEADERS precompiled.
# game_precompile(TARGET REUSE_FROM OTHER): TARGET's sources start with OTHER's precompiled set.
# A precompiled set is about 150 MB, so each group of targets shares one, made by a target of
# its own (game_pch_set): the layers one set, the tests another. GCC takes a set only into a
# compile with the same code model and at least the macros the set was made with, so the maker
# has no macros of its own (a library's NAME_EXPORTS, the web test server's options) and every
# target of a group is built position independent the way a shared library is (-fPIC, also for
# the test executables and the static runner).
# ccache refuses a source built with a precompiled header unless told that the macros and time
# stamps it holds are sound (they are: it hashes the header itself), so a ccache launcher is told.
# GCC 12 no longer treats the standard library as a system header once it comes precompiled,
# and its optimiser then reports the library's own string copies (any `std::string + "..."`)
# as out of bounds, overflowing or overlapping (the last in release builds), a known false
# alarm; those warnings are left to the builds without precompiled headers there (the tests
# still check every index at run time).
function(game_precompile target)
  if(ARGV1 STREQUAL "REUSE_FROM")
    target_precompile_headers(${target} ${ARGN})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "SHARED_LIBRARY")
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
  target_compile_options(${target} PRIVATE
    "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread;-Wno-restrict>")
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(launcher MATCHES "ccache" AND NOT launcher MATCHES "CCACHE_SLOPPINESS")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${launcher}")
  endif()
endfunction()

# game_pch_set(NAME USES HEADERS...): an object library NAME that only makes the precompiled set
# of HEADERS, with the macros and include folders the engine's users get, and the usage
# requirements of the targets in the list USES.
function(game_pch_set name uses)
  set(source ${CMAKE_BINARY_DIR}/generated/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled set is this target's only product.\n")
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS)
    set_property(TARGET ${name} APPEND PROPERTY ${property}
      $<TARGET_PROPERTY:platform,INTERFACE_${property}>)
  endforeach()
  target_link_libraries(${name} PRIVATE ${uses})
  game_precompile(${name} ${ARGN})
  # The set itself goes through ccache in its depend mode, keyed on the headers' own bytes: in
  # its other modes ccache can take a change to a comment in one of the headers for none (the
  # preprocessed text is the same) and hand back the set made before, whose record of those
  # headers then no longer matches them, and every file built on it fails with redefinitions.
  # Taken from the cache, the set is the same bytes in every clone, so the files built on it
  # (ccache hashes the set they include) are found in the cache too.
  get_target_property(launcher ${name} CXX_COMPILER_LAUNCHER)
  if(launcher MATCHES "ccache")
    string(REPLACE "CCACHE_SLOPPINESS=" "CCACHE_DEPEND=1;CCACHE_SLOPPINESS=" launcher "${launcher}")
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
  endif()
endfunction()

if(GAME_PCH)
  # What the game's libraries share: the world, its objects and the UI elements.
  set(game_pch_headers
    <algorithm> <functional> <memory> <string> <string_view> <vector>
    [["platform/core/world.h"]] [["platform/ui/canvas/canvas.h"]]
    [["platform/ui/canvas/rect_transform.h"]] [["platform/ui/controls/button.h"]]
    [["platform/ui/graphics/image.h"]] [["platform/ui/graphics/text.h"]])
  game_pch_set(layers_pch "" ${game_pch_headers})
  foreach(target platform foundation presentation interaction progression levels dressup host
                 content runner)
    game_precompile(${target} REUSE_FROM layers_pch)
  endforeach()

  # Every test target (found by what it links: googletest or a test harness, so renamed, moved
  # or new suites are covered) shares the harness's set, which adds googletest and googlemock.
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
    find_package(GTest REQUIRED)  # its targets are known only in the folder that found them
    game_pch_set(tests_pch "GTest::gtest;GTest::gmock"
      <gtest/gtest.h> <gmock/gmock.h> ${game_pch_headers})
    game_test_targets(${CMAKE_SOURCE_DIR}/tests test_targets)
    foreach(target ${test_targets})
      get_target_property(type ${target} TYPE)
      get_target_property(libraries ${target} LINK_LIBRARIES)
      if(type MATCHES "EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY" AND
         libraries MATCHES "GTest::|test_")
        game_precompile(${target} REUSE_FROM tests_pch)
      endif()
    endforeach()
  endif()
endif()
