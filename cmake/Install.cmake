# Installing the game like a desktop program; scripts/package makes the Debian packages from
# this install (with the programs in /usr/games).
#   bin/                                   tumbrix, tumbrix-editor, tumbrix-levels
#   share/tumbrix/Resources, Generated     level files and localization; generated sounds, music,
#                                          pictures and text fonts
#   share/applications, share/metainfo     desktop entries and the AppStream component
#   share/icons/hicolor/NxN/apps           the application icon, drawn by tools/gen_assets
#   share/man/man6                         the manual pages (packaging/man)
# The programs find share/tumbrix from bin/ (or games/) by themselves
# (platform/resources/DataFolders.h).
include(GNUInstallDirs)

set(TUMBRIX_APP_ID com.marrowfen.tumbrix)
set(tumbrix_data_dir ${CMAKE_INSTALL_DATADIR}/tumbrix)
set(tumbrix_generated_dir ${CMAKE_BINARY_DIR}/bin/Generated)

install(TARGETS tumbrix tumbrix-editor tumbrix-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Assets/Resources/ DESTINATION ${tumbrix_data_dir}/Resources)
install(DIRECTORY ${tumbrix_generated_dir}/ DESTINATION ${tumbrix_data_dir}/Generated
        PATTERN Icons EXCLUDE)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/${TUMBRIX_APP_ID}.desktop
              ${PROJECT_SOURCE_DIR}/packaging/linux/${TUMBRIX_APP_ID}-editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/${TUMBRIX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${tumbrix_generated_dir}/Icons/tumbrix-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TUMBRIX_APP_ID}.png)
endforeach()

# The manual pages, written as manual pages (packaging/man), with the version and release date.
set(TUMBRIX_RELEASE_DATE 2026-12-25)
set(man_pages)
foreach(program tumbrix tumbrix-editor tumbrix-levels)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${program}.6.in ${CMAKE_BINARY_DIR}/man/${program}.6 @ONLY)
  list(APPEND man_pages ${CMAKE_BINARY_DIR}/man/${program}.6)
endforeach()
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
