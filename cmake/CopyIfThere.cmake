# cmake -DFROM=file -DTO=file -P CopyIfThere.cmake: copies when FROM exists.
if(EXISTS "${FROM}")
  file(COPY_FILE "${FROM}" "${TO}" ONLY_IF_DIFFERENT)
endif()
