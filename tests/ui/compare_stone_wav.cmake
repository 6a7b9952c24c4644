# Runs the stone click's maker and fails unless its output equals the committed file.
execute_process(COMMAND "${MAKER}" "${OUT}" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "quorlan_make_stone_wav failed: ${made}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}" "${EXPECTED}" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
    message(FATAL_ERROR "${EXPECTED} differs from what quorlan_make_stone_wav makes")
endif()
