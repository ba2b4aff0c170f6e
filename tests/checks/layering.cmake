# Fails on any include against the layer order, printing one line per fault (file and include).
# Run as: cmake -DSOURCE_DIR=<repo> -P layering.cmake
#
# The layers, lowest first (a layer includes only itself and layers below it; levels and dressup
# sit side by side and know nothing of each other):
#
#   platform < foundation < presentation < interaction < progression < {levels, dressup}
#            < host < content < app
#
# Inside platform, one folder per system, in the same rule:
#
#   base < io < core < {event, tween, image, physics, audio, device} < scene2d < ui < render
#
# A file's layer is its top folder (its system: the folder under platform/), however deep it
# sits. A lower layer reaches a higher one only through a seam it declares (a hook or interface
# the higher one fills in), never by an include.
#
# Inside content/, by role:
#   content/game/            the scenes a player reaches: may include kits and the registry
#   content/kits/<layer>/    pieces scenes share: never include game scenes or checks
#   content/checks/<layer>/  check scenes: may include kits and other checks
#   content/ (top files)     the registry and the resources embedding
# A kit or a check includes game layers only up to its <layer>, and kits or checks only of
# layers up to its own. Before content/ has these folders the role rules apply to nothing.
#
# Tests and benchmarks stand outside the order (they may use any layer), but the platform tests
# (tests/platform/) include no game layer, neither directly nor through a
# header of tests/ they include; once tests/support/ is split (its headers all in sub-folders),
# they include from tests/ only tests/platform/ and the platform harness tests/support/platform/.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "layering.cmake: pass -DSOURCE_DIR=<repository root>")
endif()

set(layers platform foundation presentation interaction progression levels dressup host content
  app)
set(level_platform 0)
set(level_foundation 1)
set(level_presentation 2)
set(level_interaction 3)
set(level_progression 4)
set(level_levels 5)
set(level_dressup 5)
set(level_host 6)
set(level_content 7)
set(level_app 8)
# The layers a kit or a check may be filed under: those below content.
set(content_role_layers platform foundation presentation interaction progression levels dressup
  host)

set(system_level_base 0)
set(system_level_io 1)
set(system_level_core 2)
foreach(system event tween image physics audio device)
  set(system_level_${system} 3)
endforeach()
set(system_level_scene2d 4)
set(system_level_ui 5)
set(system_level_render 6)

# Includes allowed against the order while a cut is under way, as "file -> included path", each
# with its reason. Empty: none.
set(allowed)

set(faults "")
set(fault_count 0)
macro(fault text)
  string(APPEND faults "\n  ${text}")
  math(EXPR fault_count "${fault_count} + 1")
endmacro()

# The paths a file includes by name (quotes or angle brackets), in the order written.
function(read_includes file out)
  file(STRINGS ${SOURCE_DIR}/${file} lines
    REGEX "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]+\"|<[^>]+>)")
  list(TRANSFORM lines REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()

# Why something in `from` may not use `to`, in the order whose levels are `<prefix><name>`; empty
# when it may (the same name, or one on a lower level).
function(against_order prefix from to out)
  set(why "")
  if(from STREQUAL to)
  elseif(NOT DEFINED ${prefix}${to})
    set(why "'${to}' has no place in the order")
  elseif(${prefix}${to} EQUAL ${prefix}${from})
    set(why "${to} and ${from} sit side by side")
  elseif(${prefix}${to} GREATER ${prefix}${from})
    set(why "${to} is above ${from}")
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# The role of a path under content/: "top" (a file at content/'s top: the registry and the
# resources embedding), "game", "kits", "checks", or the name of a folder that has none;
# `layer` is the <layer> of kits/<layer>/ and checks/<layer>/ ("" for a file right in kits/).
function(content_role path role_out layer_out)
  set(role "")
  set(layer "")
  if(path MATCHES "^content/[^/]+$")
    set(role top)
  elseif(path MATCHES "^content/(kits|checks)/([^/]+)/")
    set(role ${CMAKE_MATCH_1})
    set(layer ${CMAKE_MATCH_2})
  elseif(path MATCHES "^content/([^/]+)/")
    set(role ${CMAKE_MATCH_1})
  endif()
  set(${role_out} ${role} PARENT_SCOPE)
  set(${layer_out} ${layer} PARENT_SCOPE)
endfunction()

# Why a content file of `role` (filed under `layer` for kits and checks) may not include `path`
# of layer `target`; empty when it may. The layer order itself is checked before.
function(against_roles role layer path target out)
  set(why "")
  if(role STREQUAL "game")
    if(path MATCHES "^content/checks/")
      set(why "a game scene includes no check")
    endif()
  elseif(role STREQUAL "kits" OR role STREQUAL "checks")
    if(NOT target STREQUAL "content")
      against_order(level_ ${layer} ${target} why)
    else()
      content_role(${path} target_role target_layer)
      if(target_role STREQUAL "game")
        set(why "kits and checks include no game scene")
      elseif(role STREQUAL "kits" AND target_role STREQUAL "checks")
        set(why "a kit includes no check")
      elseif(target_layer)
        against_order(level_ ${layer} ${target_layer} why)
      endif()
    endif()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# Where a file sits: `place`, as the fault lines name it (a platform file by its system, a
# content file by its role and layer), `role` and `role_layer` for a content file, and
# `misplaced`, a fault if the file sits nowhere in the order.
function(place_of file layer)
  set(place ${layer})
  set(role "")
  set(role_layer "")
  set(fault "")
  if(layer STREQUAL "platform")
    string(REGEX MATCH "^platform/[^/]+/" system "${file}")
    string(REGEX REPLACE "^platform/|/$" "" place "${system}")
    if(NOT place)
      set(fault "${file}: a platform file sits in one system's folder")
    elseif(NOT DEFINED system_level_${place})
      set(fault "${file}: the folder 'platform/${place}/' has no place in the system order")
    endif()
  elseif(layer STREQUAL "content")
    content_role(${file} role role_layer)
    set(place ${role})
    if(role_layer)
      set(place ${role}/${role_layer})
    endif()
    if(NOT role MATCHES "^(top|game|kits|checks)$")
      set(fault "${file}: the folder 'content/${role}/' has no role (game, kits, checks)")
    elseif(role MATCHES "^(kits|checks)$" AND NOT role_layer IN_LIST content_role_layers)
      string(CONCAT fault "${file}: ${role}/ holds one folder per game layer below content, "
        "not '${role_layer}'")
    endif()
  endif()
  set(place ${place} PARENT_SCOPE)
  set(role "${role}" PARENT_SCOPE)
  set(role_layer "${role_layer}" PARENT_SCOPE)
  set(misplaced "${fault}" PARENT_SCOPE)
endfunction()

# Every game layer, platform and content included.
set(file_count 0)
foreach(layer ${layers})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${layer}/*.h
    ${SOURCE_DIR}/${layer}/*.cpp)
  if(layer STREQUAL "content")
    # Data only; embedded as it stands.
    list(FILTER files EXCLUDE REGEX "^content/resources/")
  endif()
  list(LENGTH files n)
  math(EXPR file_count "${file_count} + ${n}")
  foreach(file ${files})
    place_of(${file} ${layer})
    if(misplaced)
      fault("${misplaced}")
      continue()
    endif()
    read_includes(${file} includes)
    foreach(path ${includes})
      string(REGEX MATCH "^[^/]+" target "${path}")
      if(NOT DEFINED level_${target} OR "${file} -> ${path}" IN_LIST allowed)
        continue()
      endif()
      # The common case, cheaply: a layer below, with no roles to check.
      if(level_${target} LESS level_${layer} AND NOT layer STREQUAL "content")
        continue()
      endif()
      against_order(level_ ${layer} ${target} why)
      if(NOT why AND target STREQUAL "platform" AND layer STREQUAL "platform")
        string(REGEX MATCH "^platform/[^/]+/" system "${path}")
        string(REGEX REPLACE "^platform/|/$" "" system "${system}")
        against_order(system_level_ ${place} "${system}" why)
      elseif(NOT why AND layer STREQUAL "content")
        against_roles(${role} "${role_layer}" ${path} ${target} why)
      endif()
      if(why)
        fault("${file} (${place}) includes \"${path}\": ${why}")
      endif()
    endforeach()
  endforeach()
endforeach()

# The platform tests and every tests/ header they reach. The harness is split once tests/support/
# keeps no header at its top; until then the tests may use any of its headers without game code.
file(GLOB loose_support_headers ${SOURCE_DIR}/tests/support/*.h)
set(harness_split FALSE)
if(IS_DIRECTORY ${SOURCE_DIR}/tests/support/platform AND NOT loose_support_headers)
  set(harness_split TRUE)
endif()
file(GLOB_RECURSE pending RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/tests/platform/*.h
  ${SOURCE_DIR}/tests/platform/*.cpp)
set(seen ${pending})
while(pending)
  list(POP_FRONT pending file)
  read_includes(${file} includes)
  foreach(path ${includes})
    string(REGEX MATCH "^[^/]+" target "${path}")
    if(target STREQUAL "tests")
      if(harness_split AND NOT path MATCHES "^tests/(platform|support/platform)/")
        fault("${file} includes \"${path}\": the platform tests use only tests/support/platform/")
      elseif(EXISTS ${SOURCE_DIR}/${path} AND NOT path IN_LIST seen)
        list(APPEND seen ${path})
        list(APPEND pending ${path})
      endif()
    elseif(DEFINED level_${target} AND NOT target STREQUAL "platform")
      if(file MATCHES "^tests/platform/")
        fault("${file} includes \"${path}\": the platform tests use no game layer")
      else()
        fault("${file} includes \"${path}\": a platform test includes it; they use no game layer")
      endif()
    endif()
  endforeach()
endwhile()
if(NOT harness_split)
  message(STATUS "layering: tests/support/ is not split into its platform harness yet; "
    "which harness folder the platform tests include is not checked")
endif()

if(faults)
  # NOTICE prints the lines as they stand (an error message would re-wrap them).
  message(NOTICE "layering: ${fault_count} faults against the layer order:${faults}")
  message(FATAL_ERROR "layering: the layer order is broken (the lines above)")
endif()
message(STATUS "layering: ${file_count} files in order")
