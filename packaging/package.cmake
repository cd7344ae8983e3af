# What a Linux system needs beside the program: the AppStream description
# that software centres show, the manual page, the copyright file, their
# checks, and the Debian package that package.sh builds with CPack.

# The project's home page, the one address every description gives (the same
# site the header's "Site Auteur" button opens).
set(ONDALINE_HOMEPAGE_URL "https://www.ondaline.fr/")
set(ONDALINE_SCREENSHOT_URL "${ONDALINE_HOMEPAGE_URL}fenetre-principale.png")
set(ONDALINE_MAINTAINER "Les développeurs d'Ondaline <contact@ondaline.fr>")

option(ONDALINE_PACKAGE "Prepare the Debian package (package.sh sets it)" OFF)

# The release described is the changelog's first entry: its version must be
# the project's, its date goes into the AppStream file and the manual page.
function(ondaline_changelog_release changelog version_var date_var)
  file(STRINGS ${changelog} top ENCODING UTF-8 REGEX "^ondaline \\(|^ -- " LIMIT_COUNT 2)
  list(GET top 0 title)
  list(GET top 1 trailer)
  string(REGEX MATCH "\\(([^)]+)\\)" _ "${title}")
  set(${version_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  string(REGEX MATCH ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) " _ "${trailer}")
  set(year "${CMAKE_MATCH_3}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_2}" month)
  if(NOT year OR month EQUAL -1)
    message(FATAL_ERROR "packaging/changelog : date illisible dans « ${trailer} ».")
  endif()
  math(EXPR month "${month} + 1")
  math(EXPR day "${CMAKE_MATCH_1}")
  foreach(part month day)
    if(${part} LESS 10)
      set(${part} "0${${part}}")
    endif()
  endforeach()
  set(${date_var} "${year}-${month}-${day}" PARENT_SCOPE)
endfunction()

set(ONDALINE_CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ONDALINE_CHANGELOG})
ondaline_changelog_release(${ONDALINE_CHANGELOG} ONDALINE_RELEASE_VERSION ONDALINE_RELEASE_DATE)
if(NOT ONDALINE_RELEASE_VERSION STREQUAL PROJECT_VERSION)
  string(CONCAT ONDALINE_RELEASE_MESSAGE
         "packaging/changelog commence par la version ${ONDALINE_RELEASE_VERSION}, le projet est en "
         "${PROJECT_VERSION} : ajoutez-y une entrée pour cette version.")
  if(ONDALINE_PACKAGE)
    message(FATAL_ERROR ${ONDALINE_RELEASE_MESSAGE})
  else()
    message(WARNING ${ONDALINE_RELEASE_MESSAGE})
  endif()
endif()

set(ONDALINE_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(ONDALINE_METAINFO ${ONDALINE_PACKAGING_DIR}/fr.ondaline.Ondaline.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/ondaline.metainfo.xml.in ${ONDALINE_METAINFO} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/ondaline.1.in ${ONDALINE_PACKAGING_DIR}/ondaline.1
               @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${ONDALINE_PACKAGING_DIR}/copyright
               @ONLY)
configure_file(${ONDALINE_CHANGELOG} ${ONDALINE_PACKAGING_DIR}/changelog COPYONLY)

# Manual pages and changelogs are installed compressed, without a time stamp
# so that two builds give the same bytes.
add_custom_command(
  OUTPUT ${ONDALINE_PACKAGING_DIR}/ondaline.1.gz ${ONDALINE_PACKAGING_DIR}/changelog.gz
  COMMAND gzip -9nkf ${ONDALINE_PACKAGING_DIR}/ondaline.1 ${ONDALINE_PACKAGING_DIR}/changelog
  DEPENDS ${ONDALINE_PACKAGING_DIR}/ondaline.1 ${ONDALINE_PACKAGING_DIR}/changelog
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(ondaline_packaging_files ALL
  DEPENDS ${ONDALINE_PACKAGING_DIR}/ondaline.1.gz ${ONDALINE_PACKAGING_DIR}/changelog.gz)

install(FILES ${ONDALINE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ONDALINE_PACKAGING_DIR}/ondaline.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian's documentation of the package itself.
if(ONDALINE_PACKAGE)
  install(FILES ${ONDALINE_PACKAGING_DIR}/copyright ${ONDALINE_PACKAGING_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ondaline)
endif()

# The files as the system's own tools read them; skipped where a tool is
# missing.
foreach(check metainfo manpage desktop)
  add_test(NAME packaging/${check}
           COMMAND ${CMAKE_COMMAND} -DCHECK=${check} -DMETAINFO=${ONDALINE_METAINFO}
                   -DMANPAGE=${ONDALINE_PACKAGING_DIR}/ondaline.1
                   -DDESKTOP=${CMAKE_SOURCE_DIR}/data/ondaline.desktop
                   -P ${CMAKE_SOURCE_DIR}/packaging/check.cmake)
  set_tests_properties(packaging/${check} PROPERTIES SKIP_REGULAR_EXPRESSION "^Skipped: ")
endforeach()

if(NOT ONDALINE_PACKAGE)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ondaline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ondaline")
set(CPACK_PACKAGE_CONTACT ${ONDALINE_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${ONDALINE_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "traitement de texte pour les francophones")
# Debian's description: lines of at most 80 characters, a blank line between
# paragraphs.
set(CPACK_PACKAGE_DESCRIPTION
    "Ondaline est un traitement de texte : un document à la fois dans un éditeur
de texte enrichi, lecture et écriture en RTF et en texte brut, impression, mise
en forme des caractères et des paragraphes, commandes de texte propres au
programme (six changements de casse, date du jour, lignes de symboles) et une
fenêtre de dictionnaire qui dit si un mot français de 2 à 15 lettres figure
dans ses 14 listes de mots.

La commande « ondaline --convert-to » convertit des documents en texte, RTF,
HTML ou PDF sans ouvrir de fenêtre.")
# Installed in /usr through DESTDIR: the install rules then leave the
# desktop's caches to dpkg's triggers.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries through dpkg-shlibdeps; what the program loads or starts by name
# listed here: Carlito for the window's captions and the metric-compatible
# faces for the fonts documents ask for, Breeze icons, Qt's French messages,
# Qt's SVG plugins (Breeze's icons are SVG files) and xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-crosextra-carlito, fonts-crosextra-caladea, fonts-liberation2, breeze-icon-theme, qt6-translations-l10n, libqt6svg6, xdg-utils")
include(CPack)
