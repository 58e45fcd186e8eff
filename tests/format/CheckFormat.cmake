# Fails when a C++ source of the project differs from what clang-format makes
# of it with the checked-in .clang-format.
#   cmake -DCLANG_FORMAT=<clang-format-14> -DSOURCE_DIR=<project> -P CheckFormat.cmake
cmake_minimum_required(VERSION 3.20)
set(_files "")
foreach(_dir src tests tools bench)
  file(GLOB_RECURSE _found ${SOURCE_DIR}/${_dir}/*.cpp ${SOURCE_DIR}/${_dir}/*.h)
  list(APPEND _files ${_found})
endforeach()
list(FILTER _files EXCLUDE REGEX "/fixture_bad/")
list(SORT _files)
execute_process(
  COMMAND ${CLANG_FORMAT} --style=file --dry-run --Werror ${_files}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE _rc
  ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" _lines "${_err}")
  list(TRANSFORM _lines REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted" "")
  list(REMOVE_DUPLICATES _lines)
  list(JOIN _lines "\n  " _text)
  message(FATAL_ERROR "These files are not formatted (run ${CLANG_FORMAT} -i on them):\n  ${_text}")
endif()
list(LENGTH _files _count)
message(STATUS "${_count} files are formatted.")
