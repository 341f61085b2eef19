# cmake -DPLAYER=Autorun.exe -DLINUX_PLAYER=program -DPACK=lorikeet-menu -DOUT=folder
#       -DMENUS=a;b;c -DFILES=x;y -DDOCS=folder -P PackWindowsTourbook.cmake
# The Tourbook disc for both desktops, once the Windows build has made that
# player: the Windows player carries the package, the Linux player beside it
# reads it from there.
if(NOT EXISTS "${PLAYER}")
  return()
endif()
file(MAKE_DIRECTORY "${OUT}/docs")
# The files first: pack warns of buttons whose targets the disc lacks.
file(COPY ${FILES} DESTINATION "${OUT}")
file(COPY "${DOCS}/" DESTINATION "${OUT}/docs")
execute_process(COMMAND "${PACK}" pack --windows-player "${PLAYER}" --linux-player "${LINUX_PLAYER}" -o "${OUT}/Tourbook.exe" ${MENUS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Packing the Windows Tourbook disc failed")
endif()
