# Fails when a source under the given roots spells a data file or folder in a
# string literal (a ".dat" or ".ini" name, "Groups1-4/...", "WavFiles/..."):
# those are named once, in files/DataFiles.h. Comments may name files.
#
#   cmake -DROOTS=<dir|dir> -P CheckDataFiles.cmake
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" ROOTS "${ROOTS}")

set(_extension "\\.(dat|ini|log|lock|pdf|wav)\"")
set(_folder "\"(data|system|SetUp|Groups1-4|OpenClass|OverAll|RaceResults|WavFiles|Docs)/")

set(_faults "")
foreach(_root ${ROOTS})
  file(GLOB_RECURSE _sources ${_root}/*.h ${_root}/*.cpp)
  foreach(_src ${_sources})
    get_filename_component(_name ${_src} NAME_WE)
    if(_name STREQUAL "DataFiles")
      continue()
    endif()
    file(STRINGS ${_src} _lines REGEX "${_extension}|${_folder}")
    foreach(_line ${_lines})
      string(REGEX REPLACE "//.*$" "" _code "${_line}")
      if(_code MATCHES "${_extension}|${_folder}")
        string(STRIP "${_line}" _shown)
        # A string, not a list: a source line may hold a semicolon.
        string(APPEND _faults "\n  ${_src}: ${_shown}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(NOT _faults STREQUAL "")
  message(FATAL_ERROR "These sources spell a data path; name it in files/DataFiles.h instead:${_faults}")
endif()
message(STATUS "No source spells a data path outside files/DataFiles.h.")
