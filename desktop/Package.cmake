# `cpack -G DEB` makes a Debian package of the installed layout under /usr; dpkg-shlibdeps
# works out the libraries it depends on (SDL2 and friends) from the binary itself, and the label
# font comes from fonts-liberation. `lintian` passes it without errors or warnings.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pipplefox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian wants an address to reach the maintainer at; the owners set theirs here.
set(PIPPLEFOX_MAINTAINER "The Pipplefox developers <developers@pipplefox.invalid>"
    CACHE STRING "The package's Maintainer field: a name and an address")
set(CPACK_PACKAGE_CONTACT "${PIPPLEFOX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait bubble shooter with a fox")
# The long description in lines short enough for dpkg and apt to show unbroken.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Aim the cannon beside the fox and shoot bubbles at the board hanging"
       "from the top: three or more of a kind clear, and everything no longer"
       "hanging falls. Clear the board before it sinks to the danger line, level"
       "after level on a map of 110 levels, with boosters, special bubbles,"
       "lives and treasure boxes. Plays with the mouse, the keyboard or a game"
       "controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Staged under DESTDIR with the prefix /usr itself, so what the install writes at install time
# (the menu entry's Exec line) names /usr and not the staging folder. With DESTDIR, CPack takes
# the prefix from CPACK_INSTALL_PREFIX.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_STRIP_FILES ON)
include(CPack)
