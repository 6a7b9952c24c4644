# The main window, its commands, status line, dialogs and settings store, and the
# program quorlan that runs it.
add_library(quorlan_window STATIC
    about_dialog.cpp
    browser_pane.cpp
    command_handler.cpp
    demo_dialog.cpp
    engine_settings_dialog.cpp
    input_dialog.cpp
    main_window.cpp
    new_game_dialog.cpp
    settings_store.cpp
    spin_arrows.cpp
    status_line.cpp
    window_message_view.cpp
    ${PROJECT_SOURCE_DIR}/resources/icons/icons.qrc)
set_target_properties(quorlan_window PROPERTIES AUTORCC ON)
target_include_directories(quorlan_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quorlan_window PUBLIC quorlan_ui quorlan_update quorlan_control Qt6::Widgets Qt6::Network)
quorlan_embed_resource(quorlan_window quorlan_html_166 ${PROJECT_SOURCE_DIR}/resources/about/about.html)

add_executable(quorlan main.cpp)
target_link_libraries(quorlan PRIVATE quorlan_window)

include(GNUInstallDirs)
install(TARGETS quorlan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/quorlan.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorlan.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorlan_32.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME quorlan.png)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorlan.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
