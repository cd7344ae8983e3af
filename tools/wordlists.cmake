# The dictionary's 14 word lists, generated at build time and written beside
# the executable. They hold the words of Debian's French word list (package
# wfrench) and those of a French spelling lexicon with their inflected forms
# (package hunspell-fr-classical), which spells œ and æ where wfrench writes
# "oe" and "ae".

set(ONDALINE_FRENCH_WORDS /usr/share/dict/french CACHE FILEPATH
    "French word list (UTF-8, one word a line) the dictionary is built from")
set(ONDALINE_FRENCH_LEXICON /usr/share/hunspell/fr_FR CACHE STRING
    "French hunspell lexicon (NAME.dic and NAME.aff, UTF-8) whose words and their forms the dictionary holds too")

if(NOT EXISTS ${ONDALINE_FRENCH_WORDS})
  message(FATAL_ERROR
    "La liste de mots française ${ONDALINE_FRENCH_WORDS} est introuvable : le dictionnaire "
    "d'Ondaline en est tiré. Installez le paquet Debian « wfrench » "
    "(sudo apt-get install wfrench) ou donnez un autre fichier par -DONDALINE_FRENCH_WORDS=...")
endif()
if(NOT EXISTS ${ONDALINE_FRENCH_LEXICON}.dic OR NOT EXISTS ${ONDALINE_FRENCH_LEXICON}.aff)
  message(FATAL_ERROR
    "Le lexique français ${ONDALINE_FRENCH_LEXICON}.dic et .aff est introuvable : le "
    "dictionnaire d'Ondaline en tire les mots écrits avec œ et æ et les formes fléchies. "
    "Installez le paquet Debian « hunspell-fr-classical » "
    "(sudo apt-get install hunspell-fr-classical) ou donnez un autre lexique par "
    "-DONDALINE_FRENCH_LEXICON=... (chemin sans .dic ni .aff)")
endif()
# Removing a source later makes the next build reconfigure, and so stop with
# the messages above rather than a bare missing-file error.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ONDALINE_FRENCH_WORDS}
             ${ONDALINE_FRENCH_LEXICON}.dic ${ONDALINE_FRENCH_LEXICON}.aff)

add_executable(expand_lexicon ${CMAKE_SOURCE_DIR}/tools/ExpandLexicon.cpp)
target_link_libraries(expand_lexicon PRIVATE Qt6::Core)
if(ONDALINE_SANITIZE)
  # It runs at every build of a new folder: without the sanitizers it takes
  # a few seconds instead of half a minute.
  target_compile_options(expand_lexicon PRIVATE -fno-sanitize=all)
  target_link_options(expand_lexicon PRIVATE -fno-sanitize=all)
endif()
add_executable(make_wordlists
  ${CMAKE_SOURCE_DIR}/tools/MakeWordLists.cpp
  ${CMAKE_SOURCE_DIR}/src/dictionary/WordLists.cpp)
target_link_libraries(make_wordlists PRIVATE ondaline_base)
foreach(tool expand_lexicon make_wordlists)
  set_target_properties(${tool} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  ondaline_warnings(${tool})
endforeach()

# The lexicon's forms, expanded once into the build folder: the step runs
# again only when the lexicon or the tool changes.
set(ONDALINE_LEXICON_FORMS ${CMAKE_BINARY_DIR}/wordlists/lexicon-forms.txt)
add_custom_command(
  OUTPUT ${ONDALINE_LEXICON_FORMS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/wordlists
  COMMAND expand_lexicon ${ONDALINE_FRENCH_LEXICON}.dic ${ONDALINE_FRENCH_LEXICON}.aff
          ${ONDALINE_LEXICON_FORMS}
  DEPENDS expand_lexicon ${ONDALINE_FRENCH_LEXICON}.dic ${ONDALINE_FRENCH_LEXICON}.aff
  COMMENT "Expanding the French lexicon's words into their forms"
  VERBATIM)

set(ONDALINE_WORDLIST_FILES)
foreach(name entr duos tang vers bord axes este usar rond intr dues care gaze ordr)
  list(APPEND ONDALINE_WORDLIST_FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.dll)
endforeach()

add_custom_command(
  OUTPUT ${ONDALINE_WORDLIST_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  COMMAND make_wordlists ${ONDALINE_FRENCH_WORDS} ${ONDALINE_LEXICON_FORMS}
          ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  DEPENDS make_wordlists ${ONDALINE_FRENCH_WORDS} ${ONDALINE_LEXICON_FORMS}
  COMMENT "Generating the dictionary's word lists"
  VERBATIM)
add_custom_target(ondaline_wordlists ALL DEPENDS ${ONDALINE_WORDLIST_FILES})

# Tests and benchmarks link ondaline_core: they find the lists in place.
add_dependencies(ondaline_core ondaline_wordlists)
