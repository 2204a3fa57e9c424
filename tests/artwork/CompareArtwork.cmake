# Redraws the artwork into OUTPUT and compares every picture with its committed copy.
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${ARTWORK} ${FONTS} ${OUTPUT} RESULT_VARIABLE status)

if(NOT status EQUAL 0)
    message(FATAL_ERROR "the artwork program failed (${status})")
endif()

file(GLOB committed RELATIVE ${COMMITTED} ${COMMITTED}/*.png)
file(GLOB redrawn RELATIVE ${OUTPUT} ${OUTPUT}/*.png)
list(SORT committed)
list(SORT redrawn)

if(NOT committed STREQUAL redrawn)
    message(FATAL_ERROR "the program draws [${redrawn}] but the repository holds [${committed}]")
endif()

set(differing "")
foreach(name IN LISTS committed)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED}/${name} ${OUTPUT}/${name} RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        list(APPEND differing ${name})
    endif()
endforeach()

if(differing)
    message(FATAL_ERROR "redrawn pictures differ from the committed ones: ${differing} (run scripts/artwork)")
endif()

list(LENGTH committed count)
message(STATUS "all ${count} pictures reproduced")
