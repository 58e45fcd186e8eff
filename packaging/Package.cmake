# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh
# does it all) makes heatboard_<version>-<release>_<arch>.deb of what
# `cmake --install` puts under /usr, plus the files Debian asks of every
# package: the copyright in its machine-readable form and the changelog.

set(HEATBOARD_MAINTAINER "Heatboard developers <heatboard@example.org>"
  CACHE STRING "The package's maintainer, as the Debian control file names it")
set(HEATBOARD_DEBIAN_RELEASE 1)

# The changelog's newest entry is the package's version: one told apart from
# the other would make a package that says it is something else.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog _changelog_top LIMIT_COUNT 1)
if(NOT _changelog_top MATCHES "^heatboard \\(${PROJECT_VERSION}-${HEATBOARD_DEBIAN_RELEASE}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${_changelog_top}\", not with version "
    "${PROJECT_VERSION}-${HEATBOARD_DEBIAN_RELEASE}: add an entry for this version")
endif()

# Debian's man pages and changelogs are gzipped, without a timestamp (-n), so
# that the same sources make the same package.
set(_gzipped)
function(_heatboard_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  set(_gzipped ${_gzipped} ${output} PARENT_SCOPE)
endfunction()
set(_pkg ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${_pkg})
_heatboard_gzip(${CMAKE_CURRENT_LIST_DIR}/changelog ${_pkg}/changelog.Debian.gz)
_heatboard_gzip(${PROJECT_SOURCE_DIR}/src/app/heatboard.1 ${_pkg}/heatboard.1.gz)
_heatboard_gzip(${PROJECT_SOURCE_DIR}/tools/tracksim/heatboard-tracksim.1 ${_pkg}/heatboard-tracksim.1.gz)
add_custom_target(heatboard_package_files ALL DEPENDS ${_gzipped})

install(FILES ${_pkg}/heatboard.1.gz ${_pkg}/heatboard-tracksim.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${_pkg}/changelog.Debian.gz DESTINATION share/doc/heatboard)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME heatboard)
set(CPACK_PACKAGE_VENDOR "Heatboard developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT ${HEATBOARD_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${HEATBOARD_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${HEATBOARD_DEBIAN_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries; what they load at run time does not
# show there: Qt's further platform plugins and fontconfig (qt6-qpa-plugins),
# Wayland's plugin (qt6-wayland), the font the user manual is laid out in, and
# for the sound buttons' WAV clips a PulseAudio server (PipeWire's stands in
# for it) and GStreamer's base plugins, which Qt Multimedia's media backend
# loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-dejavu-core, pipewire-pulse | pulseaudio, gstreamer1.0-plugins-base")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "race manager for slopecar derby racing days")
# The synopsis is the summary above; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Heatboard runs a slopecar derby at the track: the race official registers the
racers in four age groups and an Open Class, and Heatboard schedules every
heat with lane rotation, starts and times each heat through the track
controller or finish-line timer on a serial port, records every result,
scores and ranks each group, sets up tie-breakers and runs the overall final.
.
Everything it keeps is plain text in one data folder. It prints lane sheets,
standings, results and certificates, saves them as PDF and exports CSV, and
shows the heats on an audience display. A track simulator,
heatboard-tracksim, is included for rehearsing at home.")
include(CPack)
