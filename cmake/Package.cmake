# The Debian package, built by `cpack -G DEB` (scripts/package) from what
# cmake/Install.cmake installs, with /usr as its prefix. Its dependencies are
# computed from the libraries the programs link (dpkg-shlibdeps), so the
# package asks for the Qt of the Debian release it was built on.
set(CPACK_PACKAGE_NAME tessivo)
set(CPACK_PACKAGE_VENDOR "The Tessivo developers")
set(CPACK_PACKAGE_CONTACT "${TESSIVO_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The forms are drawn in DejaVu Sans and DejaVu Sans Condensed, whose widths
# the captions were fitted to: with another font they would be cut off.
# Added to what dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra")
# The quotes the user guide imports first (/usr/share/games/fortunes/fortunes).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fortunes-min")
# Qt's own texts (Yes, No, the file dialog, context menus) in the language the
# window speaks.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "collection of e-mail signatures handed to the mail program")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tessivo keeps a collection of e-mail signatures (sigs, or quotes) in one
file. Its window shows one sig at a time: browse the collection, search it,
add and delete sigs, and choose the sig shown or one picked at random.
.
A chosen sig goes to the clipboard or into the signature file that the
mail program appends to every message, with the signature separator line
before it and an address block after it if wished.
.
tessivo-cli works on the same collection from scripts, mail programs and
cron: it lists, searches, adds and imports sigs, and prints or writes a
random sig.")

include(CPack)
