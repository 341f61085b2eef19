# Copies each of FILES that exists into FOLDER.
#   cmake -DFOLDER=dir "-DFILES=a;b" -P CopyPresent.cmake
foreach(file ${FILES})
  if(EXISTS "${file}")
    file(COPY "${file}" DESTINATION "${FOLDER}")
  endif()
endforeach()
