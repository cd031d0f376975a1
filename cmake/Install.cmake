# Installing the game like a desktop program, and the Debian package made from that install.
#   bin/                                   tumbrix, tumbrix-editor, tumbrix-levels
#   share/tumbrix/Resources, Generated     level files and localization; generated sounds/pictures
#   share/applications, share/metainfo     desktop entries and the AppStream component
#   share/icons/hicolor/NxN/apps           the application icon, drawn by tools/gen_assets
#   share/man/man6                         manual pages made from each program's --help (help2man)
# The programs find share/tumbrix from bin/ by themselves (platform/resources/DataFolders.h).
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

# Manual pages from --help, so they say what the programs say.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man_dir ${CMAKE_BINARY_DIR}/man)
  set(man_pages)
  foreach(entry "tumbrix|6|a 3D rolling-block puzzle game"
                "tumbrix-editor|6|the Tumbrix level editor"
                "tumbrix-levels|6|solve, check, show and generate Tumbrix level files")
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 program)
    list(GET fields 1 section)
    list(GET fields 2 summary)
    set(page ${man_dir}/${program}.${section})
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
      COMMAND ${HELP2MAN} --no-info --section=${section} --name=${summary}
              --version-string=${PROJECT_VERSION} --output=${page} $<TARGET_FILE:${program}>
      DEPENDS ${program}
      COMMENT "Writing the manual page of ${program}"
      VERBATIM)
    list(APPEND man_pages ${page})
  endforeach()
  add_custom_target(tumbrix_man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no manual pages (scripts/setup installs it)")
endif()

# cpack -G DEB (scripts/package): the shared-library dependencies come from dpkg-shlibdeps; the
# GL and EGL libraries are opened at run time by libepoxy and the fonts through fontconfig, so
# those are named here.
set(CPACK_PACKAGE_NAME tumbrix)
set(CPACK_PACKAGE_VENDOR "Marrowfen")
set(CPACK_PACKAGE_CONTACT "Marrowfen <games@marrowfen.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D rolling-block puzzle game with a level editor")
set(CPACK_PACKAGE_DESCRIPTION
    "Roll a block one cell wide and two or three cells long across small boards floating over water and bring it to rest on the goal in the goal's orientation. Five level sets, a level editor and command-line level tools.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://marrowfen.example/tumbrix")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri | libgl1-amber-dri, fonts-noto-cjk")
include(CPack)
