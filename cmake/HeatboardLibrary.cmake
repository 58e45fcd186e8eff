# heatboard_library(NAME <target> DIR <folder> [RECURSE] [EXCLUDE <files...>] LIBS <deps...>)
# Collects every .cpp/.h in DIR (with RECURSE, in its subfolders too) so
# adding a file needs no change to the build.
function(heatboard_library)
  cmake_parse_arguments(HL "RECURSE" "NAME;DIR" "LIBS;EXCLUDE" ${ARGN})
  if(HL_RECURSE)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${HL_DIR}/*.cpp ${HL_DIR}/*.h)
  else()
    file(GLOB _src CONFIGURE_DEPENDS ${HL_DIR}/*.cpp ${HL_DIR}/*.h)
  endif()
  foreach(_x ${HL_EXCLUDE})
    list(REMOVE_ITEM _src ${HL_DIR}/${_x})
  endforeach()
  if(NOT _src)
    # An empty folder still yields a linkable target.
    set(_src ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${HL_NAME} STATIC ${_src})
  target_include_directories(${HL_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${HL_NAME} PUBLIC ${HL_LIBS})
endfunction()

# heatboard_test(NAME <exe> DIR <folder> [GUI] [SERIAL] [PLATFORM <qpa>] LIBS <deps...> [ENV <VAR=value...>]
#                [PER_CASE <suites...>])
# GUI tests get a main() with a QApplication; the others a QCoreApplication.
# SERIAL tests run alone: they time real serial traffic and want the machine.
# PLATFORM replaces the plain offscreen platform (for one with screens of given sizes).
# Every test runs under a pinned locale (C.UTF-8), so stamps and number forms do
# not follow the machine's; ENV adds to or overrides that environment.
# HEATBOARD_TEST_LISTEN keeps results on phones switched on by a test on
# 127.0.0.1 and a free port: no test listens on the machine's real networks.
# Each test suite is one CTest test (heatboard_register_gtest).
function(heatboard_test)
  cmake_parse_arguments(HT "GUI;SERIAL" "NAME;DIR;PLATFORM" "LIBS;ENV;PER_CASE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${HT_DIR}/*.cpp ${HT_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${HT_NAME} ${_src})
  if(HT_GUI)
    target_link_libraries(${HT_NAME} PRIVATE ${HT_LIBS} hb_test_support_gui hb_test_main_gui GTest::gtest)
  else()
    target_link_libraries(${HT_NAME} PRIVATE ${HT_LIBS} hb_test_support hb_test_main_core GTest::gtest)
  endif()
  set(_serial)
  if(HT_SERIAL)
    set(_serial SERIAL)
  endif()
  set(_platform offscreen)
  if(HT_PLATFORM)
    set(_platform ${HT_PLATFORM})
  endif()
  heatboard_register_gtest(${HT_NAME} ${_serial} PER_CASE ${HT_PER_CASE}
    ENV QT_QPA_PLATFORM=${_platform} HEATBOARD_SOURCE_DIR=${PROJECT_SOURCE_DIR} LANG=C.UTF-8 LC_ALL=C.UTF-8
    HEATBOARD_TEST_LISTEN=127.0.0.1 ${HT_ENV})
endfunction()

# heatboard_register_gtest(<exe> [SERIAL] [PER_CASE <suites...>] ENV <VAR=value...>)
# Registers a GoogleTest binary as one CTest test per test suite, named for
# the suite (`ctest -R RaceConsoleTest`), listed when CTest runs
# (cmake/GTestSuites.cmake). The suites named in PER_CASE get a CTest test
# per case instead, named Suite.Case as gtest names it.
function(heatboard_register_gtest exe)
  cmake_parse_arguments(RG "SERIAL" "" "PER_CASE;ENV" ${ARGN})
  set(_serial OFF)
  if(RG_SERIAL)
    set(_serial ON)
  endif()
  set(_settings ${CMAKE_CURRENT_BINARY_DIR}/${exe}_suites.cmake)
  set(_exe_path "$<TARGET_FILE:${exe}>")
  string(CONFIGURE [=[
set(HB_EXE [==[@_exe_path@]==])
set(HB_WORKDIR [==[@CMAKE_CURRENT_BINARY_DIR@]==])
set(HB_CACHE [==[@CMAKE_CURRENT_BINARY_DIR@/@exe@_suite_tests.cmake]==])
set(HB_SETTINGS [==[@_settings@]==])
set(HB_PER_CASE [==[@RG_PER_CASE@]==])
set(HB_PROPERTIES [==[TIMEOUT;300;RUN_SERIAL;@_serial@]==])
set(HB_ENVIRONMENT [==[@RG_ENV@]==])
include([==[@PROJECT_SOURCE_DIR@/cmake/GTestSuites.cmake]==])
]=] _content @ONLY)
  file(GENERATE OUTPUT ${_settings} CONTENT "${_content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_settings})
endfunction()
