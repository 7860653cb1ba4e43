# What `cmake --install` puts under the prefix (FHS layout):
#   bin/tumblewick                                   the game (component game)
#   share/tumblewick/                                assets/ and the generated assets, together
#   share/applications/<id>.desktop                  the menu entry
#   share/metainfo/<id>.metainfo.xml                 the software centre's description
#   share/icons/hicolor/<size>/apps/<id>.png|svg     the icons (from content/CMakeLists.txt)
#   share/man/man6/tumblewick.6                      the manual page
#   share/doc/tumblewick/LICENSE
# tumblewick-levels and tumblewick-collector are developer tools: component tools,
# only with `cmake --install <build> --component tools`.
set(tw_data_dir "${CMAKE_INSTALL_DATADIR}/tumblewick")
install(DIRECTORY "${TW_ASSETS_DIR}/" DESTINATION "${tw_data_dir}" COMPONENT game)
install(DIRECTORY "${TW_GENERATED_ASSETS_DIR}/" DESTINATION "${tw_data_dir}" COMPONENT game)

set(tw_packaging_dir "${PROJECT_BINARY_DIR}/packaging")
configure_file("${PROJECT_SOURCE_DIR}/packaging/tumblewick.desktop.in"
               "${tw_packaging_dir}/${TW_APPLICATION_ID}.desktop" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/tumblewick.metainfo.xml.in"
               "${tw_packaging_dir}/${TW_APPLICATION_ID}.metainfo.xml" @ONLY)
install(FILES "${tw_packaging_dir}/${TW_APPLICATION_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT game)
install(FILES "${tw_packaging_dir}/${TW_APPLICATION_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT game)
install(FILES "${PROJECT_SOURCE_DIR}/docs/tumblewick.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" COMPONENT game)
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tumblewick" COMPONENT game)

foreach(tool IN ITEMS tumblewick-levels tumblewick-collector)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools EXCLUDE_FROM_ALL)
  endif()
endforeach()
