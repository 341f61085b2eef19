# Shared build settings and helpers.

function(lorikeet_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # A warning never lands: the build make test uses stops on one.
  if(LORIKEET_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 reports "literal" + std::string as an overlapping memcpy when
  # optimising (GCC bug 105651); the warning says nothing about our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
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

# Makes the editor's program file, the player container: the linked editor,
# "ApEX", the linked player and the marker's position, written to OUTPUT.
# A custom command rather than a step after linking the editor, so that a
# rebuilt player alone also renews the container. WINDOWS_PLAYER names the
# Windows player's program file, carried too when it exists at build time;
# WINDOWS_TARGET, when that target exists, is the step that makes it.
#   lorikeet_player_container(editor_target player_target OUTPUT path
#                             [WINDOWS_PLAYER path [WINDOWS_TARGET target]])
function(lorikeet_player_container editor_target player_target)
  cmake_parse_arguments(LPC "" "OUTPUT;WINDOWS_PLAYER;WINDOWS_TARGET" "" ${ARGN})
  if(NOT LPC_OUTPUT)
    message(FATAL_ERROR "lorikeet_player_container: OUTPUT is required")
  endif()
  set(windows_args)
  set(windows_depends)
  if(LPC_WINDOWS_PLAYER)
    set(windows_args --windows "${LPC_WINDOWS_PLAYER}")
    if(LPC_WINDOWS_TARGET)
      set(windows_depends "$<TARGET_NAME_IF_EXISTS:${LPC_WINDOWS_TARGET}>"
                          "$<$<TARGET_EXISTS:${LPC_WINDOWS_TARGET}>:${LPC_WINDOWS_PLAYER}>")
    endif()
  endif()
  add_custom_command(OUTPUT "${LPC_OUTPUT}"
    COMMAND lorikeet-append-player ${windows_args} "$<TARGET_FILE:${editor_target}>"
            "$<TARGET_FILE:${player_target}>" "${LPC_OUTPUT}"
    DEPENDS ${editor_target} ${player_target} lorikeet-append-player ${windows_depends}
    COMMENT "Carrying the player in ${LPC_OUTPUT}"
    VERBATIM)
  add_custom_target(${editor_target}_container ALL DEPENDS "${LPC_OUTPUT}")
endfunction()

# Writes every link between this tree's own targets to OUTPUT, one a line:
# "TYPE TARGET ./DIR/ LINKED ./LINKED_DIR/" (folders from the source root),
# for the layering check (tests/house/check-includes.sh). Called once, after
# the last folder is added.
#   lorikeet_record_links(OUTPUT path)
function(lorikeet_record_links)
  cmake_parse_arguments(LRL "" "OUTPUT" "" ${ARGN})
  set(lines "")
  set(dirs "${CMAKE_SOURCE_DIR}")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      set(links "")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${target} LINK_LIBRARIES)
      endif()
      get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
      list(APPEND links ${interface})
      list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
      list(REMOVE_DUPLICATES links)
      file(RELATIVE_PATH from_dir "${CMAKE_SOURCE_DIR}" "${dir}")
      string(REPLACE "//" "/" from_dir "./${from_dir}/")
      foreach(linked ${links})
        if(NOT TARGET "${linked}")
          continue()
        endif()
        get_target_property(imported ${linked} IMPORTED)
        if(imported)
          continue()
        endif()
        get_target_property(linked_dir ${linked} SOURCE_DIR)
        file(RELATIVE_PATH linked_dir "${CMAKE_SOURCE_DIR}" "${linked_dir}")
        string(REPLACE "//" "/" linked_dir "./${linked_dir}/")
        string(APPEND lines "${type} ${target} ${from_dir} ${linked} ${linked_dir}\n")
      endforeach()
    endforeach()
  endwhile()
  file(WRITE "${LRL_OUTPUT}" "${lines}")
endfunction()
