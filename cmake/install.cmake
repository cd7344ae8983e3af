# Installation: the program with its word lists and help page in a private
# folder, a launcher on the PATH, the desktop entry and the icon.
include(GNUInstallDirs)
set(ONDALINE_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/ondaline)

install(TARGETS ondaline RUNTIME DESTINATION ${ONDALINE_INSTALL_LIBDIR})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Scribone.html
        DESTINATION ${ONDALINE_INSTALL_LIBDIR})
if(ONDALINE_WORDLIST_FILES)
  install(FILES ${ONDALINE_WORDLIST_FILES} DESTINATION ${ONDALINE_INSTALL_LIBDIR})
endif()

configure_file(${CMAKE_SOURCE_DIR}/data/ondaline.sh.in ${CMAKE_BINARY_DIR}/launcher/ondaline @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/ondaline DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/ondaline.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/ondaline.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page and the AppStream file: packaging/package.cmake.

# The desktop learns of the new entry and icon at once: its MIME cache lists
# Ondaline for RTF and text files. Skipped when DESTDIR stages the files for
# a package: dpkg's triggers refresh the caches when the package is installed.
install(CODE "
  if(NOT DEFINED ENV{DESTDIR} OR \"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(ONDALINE_UPDATE_DESKTOP update-desktop-database)
    if(ONDALINE_UPDATE_DESKTOP)
      execute_process(COMMAND \${ONDALINE_UPDATE_DESKTOP} -q
                      \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    endif()
    find_program(ONDALINE_UPDATE_ICONS gtk-update-icon-cache)
    if(ONDALINE_UPDATE_ICONS AND EXISTS
       \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/index.theme\")
      execute_process(COMMAND \${ONDALINE_UPDATE_ICONS} -q -t
                      \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor\")
    endif()
  endif()
")
