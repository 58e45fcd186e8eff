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

# heatboard_test(NAME <exe> DIR <folder> [GUI] [SERIAL] [PLATFORM <qpa>] LIBS <deps...> [ENV <VAR=value...>])
# GUI tests get a main() with a QApplication; the others a QCoreApplication.
# SERIAL tests run alone: they time real serial traffic and want the machine.
# PLATFORM replaces the plain offscreen platform (for one with screens of given sizes).
# Every test runs under a pinned locale (C.UTF-8), so stamps and number forms do
# not follow the machine's; ENV adds to or overrides that environment.
# HEATBOARD_TEST_LISTEN keeps results on phones switched on by a test on
# 127.0.0.1 and a free port: no test listens on the machine's real networks.
function(heatboard_test)
  cmake_parse_arguments(HT "GUI;SERIAL" "NAME;DIR;PLATFORM" "LIBS;ENV" ${ARGN})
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
  set(_serial OFF)
  if(HT_SERIAL)
    set(_serial ON)
  endif()
  set(_platform offscreen)
  if(HT_PLATFORM)
    set(_platform ${HT_PLATFORM})
  endif()
  gtest_discover_tests(${HT_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 300 RUN_SERIAL ${_serial})
  # A list-valued property does not survive discovery's PROPERTIES (each entry
  # after the first is taken for a property name), so the environment is set by
  # a script run after the discovered tests are added.
  set(_env QT_QPA_PLATFORM=${_platform} HEATBOARD_SOURCE_DIR=${PROJECT_SOURCE_DIR} LANG=C.UTF-8 LC_ALL=C.UTF-8
    HEATBOARD_TEST_LISTEN=127.0.0.1 ${HT_ENV})
  set(_env_script ${CMAKE_CURRENT_BINARY_DIR}/${HT_NAME}_environment.cmake)
  file(WRITE ${_env_script}
    "if(${HT_NAME}_TESTS)\n"
    "  set_tests_properties(\${${HT_NAME}_TESTS} PROPERTIES ENVIRONMENT \"${_env}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_env_script})
endfunction()
