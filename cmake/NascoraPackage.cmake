# SPDX-License-Identifier: MIT
# The Debian package, made by CPack's DEB generator from the install rules:
#   cpack -G DEB   (tools/dev.sh package)
# gives nascora_VERSION_ARCH.deb with its dependencies found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nascora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${NASCORA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "predicts the sex of a future baby from the parents' birthdays")
set(CPACK_PACKAGE_DESCRIPTION
    "From the birthdays of the husband and the wife, Nascora draws for every day
of the year, read as a possible date of conception, BOY or GIRL with a
percentage, and a cursor walks the year with a readout of the date and the
prediction. It is a faithful port of an old DOS graphics program, played
with the keyboard alone.

The package holds the window program and nascora-headless, which runs the
same program without a window from a key script and writes its pictures as
PNG files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# The install script compresses the manual pages and adds the changelog.
set(CPACK_CUSTOM_INSTALL_VARIABLES NASCORA_DEBIAN_PACKAGE=ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NASCORA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${NASCORA_HOME_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# On Wayland SDL draws the window's title bar through libdecor, which
# draws nothing without a plugin: no title bar, so no moving or closing
# the window with the mouse.
# The window speaks through speech-dispatcher, in its protocol, with no
# client library: it runs without the server, silent.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo, speech-dispatcher")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
