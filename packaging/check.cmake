# Reads one packaging file with the tool the system reads it with, and fails
# on any complaint. Run by ctest:
#   cmake -DCHECK=metainfo|manpage|desktop -DMETAINFO=... -DMANPAGE=... -DDESKTOP=... -P check.cmake
# Prints "Skipped: ..." when the tool is not installed.

if(CHECK STREQUAL "metainfo")
  set(tool appstreamcli)
  set(package appstream)
  set(arguments validate --no-net --no-color ${METAINFO})
elseif(CHECK STREQUAL "manpage")
  set(tool man)
  set(package man-db)
  # Formatted as man would show it, with groff's warnings on.
  set(arguments --warnings -E UTF-8 -l ${MANPAGE})
elseif(CHECK STREQUAL "desktop")
  set(tool desktop-file-validate)
  set(package desktop-file-utils)
  set(arguments ${DESKTOP})
else()
  message(FATAL_ERROR "Unknown check '${CHECK}'")
endif()

find_program(program ${tool})
if(NOT program)
  message("Skipped: ${tool} is missing (Debian package ${package})")
  return()
endif()

set(ENV{MANWIDTH} 80)
set(ENV{MAN_KEEP_FORMATTING} "")
execute_process(COMMAND ${program} ${arguments}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(CHECK STREQUAL "metainfo")
  # Errors and warnings fail; infos and pedantic remarks are advice.
  string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" complaints "${output}${errors}")
elseif(CHECK STREQUAL "manpage")
  # man succeeds whatever groff says: its warnings are the complaints.
  set(complaints "${errors}")
else()
  set(complaints "${output}${errors}")
endif()
string(STRIP "${complaints}" complaints)
if(NOT result EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "${tool} (exit ${result}):\n${complaints}")
endif()
