# Fails when a file under platform/<system>/ includes a platform system at or above its own.
# The order, lowest first (systems on one level are independent of each other):
#
#   base < io < core < {event, tween, image, physics, audio, device} < scene2d < ui < render
#
# A lower system reaches a higher one only through a seam it declares (a hook the higher one
# fills in), never by an include. Run as: cmake -DSOURCE_DIR=<repo> -P layering.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "layering.cmake: pass -DSOURCE_DIR=<repository root>")
endif()

set(level_base 0)
set(level_io 1)
set(level_core 2)
foreach(system event tween image physics audio device)
  set(level_${system} 3)
endforeach()
set(level_scene2d 4)
set(level_ui 5)
set(level_render 6)

# Includes allowed against the order while a cut is under way, as "file -> system", each with
# its reason. Empty: none.
set(allowed)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
set(faults "")
foreach(file ${files})
  string(REGEX MATCH "^platform/([^/]+)/" _ ${file})
  set(system ${CMAKE_MATCH_1})
  if(NOT DEFINED level_${system})
    string(APPEND faults "\n  ${file}: the folder '${system}' has no place in the order")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/")
  foreach(line ${includes})
    string(REGEX MATCH "\"platform/([^/\"]+)/" _ "${line}")
    set(target ${CMAKE_MATCH_1})
    if(target STREQUAL system OR "${file} -> ${target}" IN_LIST allowed)
      continue()
    endif()
    if(NOT DEFINED level_${target})
      string(APPEND faults "\n  ${file}: includes '${target}', which has no place in the order")
    elseif(NOT level_${target} LESS level_${system})
      string(APPEND faults "\n  ${file} (${system}) includes ${target}: ${line}")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "platform includes against the system order:${faults}")
endif()
list(LENGTH files count)
message(STATUS "platform layering: ${count} files in order")
