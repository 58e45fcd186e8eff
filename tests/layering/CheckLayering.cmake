# Fails when a core source (anything under the given roots that is not in a
# ui/ folder or src/app) includes a header of Qt Gui, Widgets, Multimedia or
# PrintSupport, or one of our own headers under ui/. Linking alone cannot catch
# this: Qt Core's include path reaches every Qt header.
#
#   cmake -DROOTS=<dir|dir> -DQT_INCLUDE=<.../qt6> -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" ROOTS "${ROOTS}")

set(_forbidden_modules QtGui QtWidgets QtMultimedia QtMultimediaWidgets QtPrintSupport QtOpenGL QtOpenGLWidgets)
set(_forbidden_names "")
foreach(_m ${_forbidden_modules})
  file(GLOB _headers RELATIVE ${QT_INCLUDE}/${_m} ${QT_INCLUDE}/${_m}/*)
  list(APPEND _forbidden_names ${_headers})
endforeach()
# Module-wide includes such as <QtWidgets> are named after the folder.
list(APPEND _forbidden_names ${_forbidden_modules})
list(REMOVE_DUPLICATES _forbidden_names)
if(_forbidden_names STREQUAL "")
  message(FATAL_ERROR "no Qt Gui headers found under ${QT_INCLUDE}")
endif()

set(_faults "")
foreach(_root ${ROOTS})
  file(GLOB_RECURSE _sources ${_root}/*.h ${_root}/*.cpp)
  foreach(_src ${_sources})
    if(_src MATCHES "/ui/" OR _src MATCHES "/src/app/")
      continue()
    endif()
    file(STRINGS ${_src} _includes REGEX "^[ \t]*#[ \t]*include")
    foreach(_line ${_includes})
      if(_line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        set(_inc ${CMAKE_MATCH_1})
        get_filename_component(_leaf ${_inc} NAME)
        get_filename_component(_dir ${_inc} DIRECTORY)
        if(_inc MATCHES "(^|/)ui/")
          list(APPEND _faults "${_src}: includes ${_inc} (a window header)")
        elseif(_dir STREQUAL "" OR _dir IN_LIST _forbidden_modules)
          if(_leaf IN_LIST _forbidden_names AND NOT EXISTS ${QT_INCLUDE}/QtCore/${_leaf}
             AND NOT EXISTS ${QT_INCLUDE}/QtSerialPort/${_leaf})
            list(APPEND _faults "${_src}: includes ${_inc} (Qt Gui or Widgets)")
          elseif(_dir IN_LIST _forbidden_modules)
            list(APPEND _faults "${_src}: includes ${_inc} (Qt Gui or Widgets)")
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "Core sources reach into the windows' layer:\n  ${_text}")
endif()
message(STATUS "No core source includes a Gui, Widgets or window header.")
