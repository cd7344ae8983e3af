# The dictionary's 14 word lists, generated at build time from Debian's French
# word list (package wfrench) and written beside the executable.

set(ONDALINE_FRENCH_WORDS /usr/share/dict/french CACHE FILEPATH
    "French word list (UTF-8, one word a line) the dictionary is built from")

if(NOT EXISTS ${ONDALINE_FRENCH_WORDS})
  message(FATAL_ERROR
    "La liste de mots française ${ONDALINE_FRENCH_WORDS} est introuvable : le dictionnaire "
    "d'Ondaline en est tiré. Installez le paquet Debian « wfrench » "
    "(sudo apt-get install wfrench) ou donnez un autre fichier par -DONDALINE_FRENCH_WORDS=...")
endif()
# Removing the word list later makes the next build reconfigure, and so stop
# with the message above rather than a bare missing-file error.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ONDALINE_FRENCH_WORDS})

add_executable(make_wordlists
  ${CMAKE_SOURCE_DIR}/tools/MakeWordLists.cpp
  ${CMAKE_SOURCE_DIR}/src/dictionary/WordLists.cpp)
target_link_libraries(make_wordlists PRIVATE ondaline_base)
set_target_properties(make_wordlists PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
ondaline_warnings(make_wordlists)

set(ONDALINE_WORDLIST_FILES)
foreach(name entr duos tang vers bord axes este usar rond intr dues care gaze ordr)
  list(APPEND ONDALINE_WORDLIST_FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.dll)
endforeach()

add_custom_command(
  OUTPUT ${ONDALINE_WORDLIST_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  COMMAND make_wordlists ${ONDALINE_FRENCH_WORDS} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  DEPENDS make_wordlists ${ONDALINE_FRENCH_WORDS}
  COMMENT "Generating the dictionary's word lists"
  VERBATIM)
add_custom_target(ondaline_wordlists ALL DEPENDS ${ONDALINE_WORDLIST_FILES})

# Tests and benchmarks link ondaline_core: they find the lists in place.
add_dependencies(ondaline_core ondaline_wordlists)
