# cmake -DPLAYER=Autorun.exe -DPACK=lorikeet-menu -DOUT=folder -DMENUS=a;b;c
#       -DFILES=x;y -DDOCS=folder -P PackWindowsTourbook.cmake
# The Tourbook disc on the Windows player, once the Windows build has made
# that player: the same package and files as the Linux disc.
if(NOT EXISTS "${PLAYER}")
  return()
endif()
file(MAKE_DIRECTORY "${OUT}/docs")
execute_process(COMMAND "${PACK}" pack --player "${PLAYER}" -o "${OUT}/Tourbook.exe" ${MENUS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Packing the Windows Tourbook disc failed")
endif()
file(COPY ${FILES} DESTINATION "${OUT}")
file(COPY "${DOCS}/" DESTINATION "${OUT}/docs")
