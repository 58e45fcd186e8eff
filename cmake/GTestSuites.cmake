# Registers a GoogleTest binary with CTest as one test per test suite, when
# CTest runs (after the build, so that adding a test needs no reconfigure).
#
# A test per case would start the binary, and with it Qt, fonts and styles, once
# for every case: most of the suite's time went to that. One process per suite
# keeps `ctest -R Suite` working and runs suites in parallel; gtest names each
# failing case in the output. A suite listed in PER_CASE is registered case by
# case instead (its cases are long enough to be worth sharing the cores).
#
# Included from a file written by heatboard_test with these set:
#   HB_EXE, HB_WORKDIR, HB_CACHE (the generated CTest file), HB_PER_CASE,
#   HB_PROPERTIES (a list of property/value pairs), HB_ENVIRONMENT and
#   HB_SETTINGS (the file that set them: a change to it lists the tests again).

cmake_minimum_required(VERSION 3.25)

function(hb_quote out value)
  set(_eq "=")
  while(value MATCHES "]${_eq}]")
    string(APPEND _eq "=")
  endwhile()
  set(${out} "[${_eq}[${value}]${_eq}]" PARENT_SCOPE)
endfunction()

function(hb_add_entry name filter)
  hb_quote(_name "${name}")
  hb_quote(_filter "--gtest_filter=${filter}")
  hb_quote(_exe "${HB_EXE}")
  hb_quote(_dir "${HB_WORKDIR}")
  hb_quote(_env "${HB_ENVIRONMENT}")
  set(_props "")
  foreach(_p IN LISTS HB_PROPERTIES)
    hb_quote(_q "${_p}")
    string(APPEND _props " ${_q}")
  endforeach()
  # Exit code 77 is a run in which a test was skipped and none failed
  # (support/main_*.cpp): the whole entry is reported as skipped, never as
  # passed, and a failure beside a skip is still a failure.
  string(APPEND script "list(APPEND _hb_names ${_name})\n"
    "add_test(${_name} ${_exe} ${_filter})\n"
    "set_tests_properties(${_name} PROPERTIES WORKING_DIRECTORY ${_dir} SKIP_RETURN_CODE 77"
    " ENVIRONMENT ${_env}${_props})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

function(hb_write_suite_tests)
  execute_process(COMMAND "${HB_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${HB_WORKDIR}"
    TIMEOUT 30
    OUTPUT_VARIABLE _out
    ERROR_VARIABLE _err
    RESULT_VARIABLE _rc)
  set(script "")
  if(NOT _rc EQUAL 0)
    # Say so as a failing test rather than losing the binary's tests silently.
    get_filename_component(_bin "${HB_EXE}" NAME)
    hb_quote(_name "${_bin}_CANNOT_LIST_ITS_TESTS")
    string(APPEND script "add_test(${_name} \"${HB_EXE}\" --gtest_list_tests)\n")
    file(WRITE "${HB_CACHE}" "${script}")
    return()
  endif()
  string(REPLACE ";" "\\;" _out "${_out}")
  string(REPLACE "\n" ";" _lines "${_out}")
  set(_suite "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(_suite "${CMAKE_MATCH_1}")
      if(NOT _suite IN_LIST HB_PER_CASE)
        hb_add_entry("${_suite}" "${_suite}.*")
      endif()
    elseif(_line MATCHES "^  ([^ ]+)" AND _suite IN_LIST HB_PER_CASE)
      hb_add_entry("${_suite}.${CMAKE_MATCH_1}" "${_suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(WRITE "${HB_CACHE}" "${script}")
endfunction()

if(NOT EXISTS "${HB_EXE}")
  get_filename_component(_bin "${HB_EXE}" NAME)
  add_test(${_bin}_NOT_BUILT ${_bin}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS "${HB_CACHE}" OR NOT "${HB_CACHE}" IS_NEWER_THAN "${HB_EXE}"
   OR NOT "${HB_CACHE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}"
   OR NOT "${HB_CACHE}" IS_NEWER_THAN "${HB_SETTINGS}")
  hb_write_suite_tests()
endif()
set(_hb_names "")
include("${HB_CACHE}")
# Two binaries with a suite of the same name would make one CTest name: the
# second would hide the first, so the clash is a failing test of its own.
get_property(_hb_seen GLOBAL PROPERTY HB_SUITE_TEST_NAMES)
foreach(_n IN LISTS _hb_names)
  if(_n IN_LIST _hb_seen)
    # The binary lists its tests and the listing is taken for a failure: the
    # test's name says what is wrong.
    add_test("SuiteNameClash:${_n}" "${HB_EXE}" --gtest_list_tests)
    set_tests_properties("SuiteNameClash:${_n}" PROPERTIES WILL_FAIL TRUE)
  endif()
endforeach()
set_property(GLOBAL APPEND PROPERTY HB_SUITE_TEST_NAMES ${_hb_names})
