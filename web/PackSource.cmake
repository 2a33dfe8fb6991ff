# cmake -DOUTPUT=FILE -P PackSource.cmake, run in the source tree: the program's source as the
# page offers it (the files git tracks, as they are in the tree).
execute_process(COMMAND git ls-files OUTPUT_VARIABLE files RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed)
  message(FATAL_ERROR "the source can be packed only from a git checkout")
endif()
string(REPLACE "\n" ";" files "${files}")
set(present)
foreach(file IN LISTS files)
  if(EXISTS "${file}")
    list(APPEND present "${file}")
  endif()
endforeach()
file(ARCHIVE_CREATE OUTPUT "${OUTPUT}" PATHS ${present} FORMAT gnutar COMPRESSION GZip)
