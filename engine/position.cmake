# The engine's position and evaluation: the padded board with Zobrist hashing, the line
# pattern tables, the incrementally kept point records, the point queries and the
# transposition table. No Qt.
add_library(quorlan_position STATIC
    ${CMAKE_CURRENT_LIST_DIR}/mt64.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine_board.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pattern_tables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pattern_board.cpp
    ${CMAKE_CURRENT_LIST_DIR}/point_queries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/transposition_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pattern_board_check.cpp)
target_include_directories(quorlan_position PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quorlan_position PUBLIC quorlan_game)
