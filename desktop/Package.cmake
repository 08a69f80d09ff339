# `cpack -G DEB` makes a Debian package of the installed layout under /usr; dpkg-shlibdeps
# works out the libraries it depends on (SDL2 and friends) from the binary itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pipplefox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Pipplefox developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait bubble shooter with a fox")
set(CPACK_PACKAGE_DESCRIPTION
    "Aim the cannon and shoot bubbles to clear the board before it reaches the danger line, level after level on the map.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Staged under DESTDIR with the prefix /usr itself, so what the install writes at install time
# (the menu entry's Exec line) names /usr and not the staging folder. With DESTDIR, CPack takes
# the prefix from CPACK_INSTALL_PREFIX.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
