# Where `cmake --install` puts the program, and the Debian package `cpack -G DEB` makes of it.
include(GNUInstallDirs)

# The id under which desktops, software centres and Wayland compositors know the game: the names
# of the desktop entry and the metainfo file, and what CChessApp gives setDesktopFileName.
set(nullmate_app_id io.github.nullmate.Nullmate)

install(TARGETS nullmate RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET nullmate-engine)
  install(TARGETS nullmate-engine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # nullmate-uci: the name chess programs are pointed at; it speaks UCI without a command. A
  # relative link made in the build tree, installed as a link (also into the Debian package).
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/nullmate-uci
                     COMMAND ${CMAKE_COMMAND} -E create_symlink nullmate-engine
                             ${CMAKE_BINARY_DIR}/nullmate-uci
                     VERBATIM)
  add_custom_target(nullmate_uci_link ALL DEPENDS ${CMAKE_BINARY_DIR}/nullmate-uci)
  install(FILES ${CMAKE_BINARY_DIR}/nullmate-uci DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/res/${nullmate_app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/res/${nullmate_app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Manual pages go in compressed, as Debian wants them; man reads them either way.
set(nullmate_man_pages)
foreach(page nullmate.6 nullmate-engine.6)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/doc/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
                     DEPENDS ${PROJECT_SOURCE_DIR}/doc/${page}
                     VERBATIM)
  list(APPEND nullmate_man_pages ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(nullmate_man_pages ALL DEPENDS ${nullmate_man_pages})
install(FILES ${nullmate_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/res/icons/scalable/nullmate.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(icon IN LISTS nullmate_icon_files)
  # res/icons/32x32/nullmate.png -> share/icons/hicolor/32x32/apps/nullmate.png
  get_filename_component(size_dir ${icon} DIRECTORY)
  get_filename_component(size ${size_dir} NAME)
  if(size MATCHES "^[0-9]+$")
    set(size "${size}x${size}")
  endif()
  install(FILES ${icon}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

set(CPACK_PACKAGE_NAME nullmate)
set(CPACK_PACKAGE_VENDOR "Nullmate")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Nullmate (suicide chess)")
set(CPACK_PACKAGE_CONTACT "Nullmate developers <nullmate@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION
    "Suicide chess against the computer: capturing is compulsory, and the side that loses its king (or all its pieces) wins. Three levels, two rule sets, three board sizes and two piece sets.")
# The platform plugin is loaded at run time, so no library dependency reveals it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
find_program(NULLMATE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NULLMATE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", libqt6widgets6, libqt6gui6, libqt6core6, libstdc++6, libc6, libgcc-s1")
endif()
set(CPACK_GENERATOR DEB)
include(CPack)
