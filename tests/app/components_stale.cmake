# The freshness check of docs/components.md fails on a stale copy and names the command that
# mends it. The copy doctored is one the catalogue tool has just written, with a row of a
# component that is gone added, so the check fails here only when the checker does, never
# because the checked-in page happens to be stale for another reason (components_page_fresh
# reports that).
# Run as: cmake -DCATALOGUE=<tool> -DSOURCE_DIR=<repo> -DWORK_DIR=<folder> -P components_stale.cmake
execute_process(
  COMMAND ${CATALOGUE} --root=${SOURCE_DIR} --out=${WORK_DIR}/components_fresh.md
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the catalogue tool could not write a fresh page (${status}):\n${errors}")
endif()
file(READ ${WORK_DIR}/components_fresh.md page)
string(APPEND page "| `RemovedLongAgo` | levels | `levels/gone.cpp` | `levels/gone.h` |  |  |\n")
file(WRITE ${WORK_DIR}/components_doctored.md "${page}")
execute_process(
  COMMAND ${CATALOGUE} --root=${SOURCE_DIR} --out=${WORK_DIR}/components_now.md
    --check=${WORK_DIR}/components_doctored.md
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the check of a stale copy ended with ${status}, not 1:\n${errors}")
endif()
if(NOT errors MATCHES "docs/components.md is stale at line [0-9]+:.*RemovedLongAgo.*Regenerate it with: scripts/catalogue.sh")
  message(FATAL_ERROR "the check of a stale copy did not say where and how to mend it:\n${errors}")
endif()
