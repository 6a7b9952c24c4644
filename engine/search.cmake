# The engine's search on top of its position: the AI object and its entry mm, iterative
# deepening, alpha-beta, the threat search, move lists and the shared primitives. No Qt.
add_library(quorlan_engine STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ai.cpp
    ${CMAKE_CURRENT_LIST_DIR}/thinking_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/iterative_deepening.cpp
    ${CMAKE_CURRENT_LIST_DIR}/alpha_beta.cpp
    ${CMAKE_CURRENT_LIST_DIR}/threat_search.cpp
    ${CMAKE_CURRENT_LIST_DIR}/move_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/search_primitives.cpp)
target_include_directories(quorlan_engine PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quorlan_engine PUBLIC quorlan_position quorlan_game)
