# Shared build settings and helpers.

function(lorikeet_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Gives a program file its version record (read back by the platform's
# version reader): company, product name, description and four-part version.
#   lorikeet_version_record(target PRODUCT "..." DESCRIPTION "..."
#                           [COMPANY "..."] [VERSION a.b.c.d])
function(lorikeet_version_record target)
  cmake_parse_arguments(LVR "" "PRODUCT;DESCRIPTION;COMPANY;VERSION" "" ${ARGN})
  if(NOT LVR_COMPANY)
    set(LVR_COMPANY "Lorikeet Software")
  endif()
  if(NOT LVR_VERSION)
    set(LVR_VERSION "${PROJECT_VERSION}")
  endif()
  foreach(v PRODUCT DESCRIPTION COMPANY)
    string(REPLACE "\\" "\\\\" LVR_${v} "${LVR_${v}}")
    string(REPLACE "\"" "\\\"" LVR_${v} "${LVR_${v}}")
  endforeach()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_note.c")
  configure_file("${LORIKEET_CMAKE_DIR}/VersionNote.c.in" "${out}" @ONLY)
  target_sources(${target} PRIVATE "${out}")
endfunction()
