# The Debian package: `cpack -G DEB` in the build folder (scripts/package does it and runs
# lintian). It holds what `cmake --install` puts under /usr, with the copyright file and
# changelog a Debian package carries; the libraries it needs come from dpkg-shlibdeps.
set(LARKSPUR_MAINTAINER "Larkspur maintainers <maintainers@users.noreply.c-seed-8217e3c5.example>"
    CACHE STRING "The package's maintainer, as \"Name <address>\"")

# The changelog's date in the form Debian wants ("Fri, 18 Dec 2026 ..."), from the release date.
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _ "${LARKSPUR_RELEASE_DATE}")
if(NOT CMAKE_MATCH_0)
  message(FATAL_ERROR "LARKSPUR_RELEASE_DATE is not YYYY-MM-DD: ${LARKSPUR_RELEASE_DATE}")
endif()
math(EXPR _year "${CMAKE_MATCH_1}")
math(EXPR _month "${CMAKE_MATCH_2}")
math(EXPR _day "${CMAKE_MATCH_3}")
# Sakamoto's day of the week, 0 for Sunday.
set(_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR _m "${_month} - 1")
list(GET _offsets ${_m} _offset)
set(_y ${_year})
if(_month LESS 3)
  math(EXPR _y "${_y} - 1")
endif()
math(EXPR _weekday "(${_y} + ${_y} / 4 - ${_y} / 100 + ${_y} / 400 + ${_offset} + ${_day}) % 7")
set(_weekdays Sun Mon Tue Wed Thu Fri Sat)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _weekdays ${_weekday} _weekday_name)
list(GET _months ${_m} _month_name)
set(LARKSPUR_CHANGELOG_DATE "${_weekday_name}, ${CMAKE_MATCH_3} ${_month_name} ${_year} 12:00:00 +0000")

# Debian keeps documentation compressed with gzip -9n (no name or time stamp inside).
find_program(GZIP gzip REQUIRED)
set(_doc ${CMAKE_CURRENT_BINARY_DIR}/doc)
configure_file(debian/changelog.in ${_doc}/changelog @ONLY)
configure_file(larkspur.6 ${_doc}/larkspur.6 COPYONLY)
add_custom_command(OUTPUT ${_doc}/changelog.gz ${_doc}/larkspur.6.gz
  COMMAND ${GZIP} -9nkf ${_doc}/changelog ${_doc}/larkspur.6
  DEPENDS ${_doc}/changelog ${_doc}/larkspur.6
  COMMENT "Compressing the changelog and manual page"
  VERBATIM)
add_custom_target(larkspur_docs ALL DEPENDS ${_doc}/changelog.gz ${_doc}/larkspur.6.gz)
install(FILES ${_doc}/larkspur.6.gz DESTINATION share/man/man6)
install(FILES debian/copyright ${_doc}/changelog.gz DESTINATION share/doc/larkspur)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME larkspur)
set(CPACK_PACKAGE_CONTACT "${LARKSPUR_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "partnership Whist card game with bidding")
set(CPACK_PACKAGE_DESCRIPTION [[
Larkspur is a desktop card game of partnership Whist with bidding. You sit
South with a robot partner in the North against two robot opponents. Every
hand the dealer fixes trumps, each player bids the tricks they expect to
take, and the partners' bids make their team's contract. Make it and score
ten a trick; fail and lose ten a trick.

The first team past 300 points wins. Games can be saved between hands and
resumed later.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the faces the game's fonts stand in for, found by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-liberation2")
# The Expert robots' solver, opened at run time (so invisible to dpkg-shlibdeps); without it
# the game runs with Expert greyed out.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdds0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Things only the package holds: the lintian overrides, and the program stripped as Debian does.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/debian/prebuild.cmake)
set(CPACK_LARKSPUR_STRIP "${CMAKE_STRIP}")
set(CPACK_LARKSPUR_LINTIAN_OVERRIDES ${CMAKE_CURRENT_SOURCE_DIR}/debian/lintian-overrides)
include(CPack)
