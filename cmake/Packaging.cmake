# The Debian package, built by CPack from the install rules: `cpack --preset deb` after a
# build, or scripts/package. The dependencies on Qt, the C++ runtime and libc come from
# dpkg-shlibdeps (dpkg-dev); what the program needs without linking it is listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvello)
set(CPACK_PACKAGE_VENDOR Tarvello)
set(CPACK_PACKAGE_CONTACT "Tarvello <post@tarvello.no>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://tarvello.no)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "VAT calculator with a Norwegian user interface")
set(CPACK_PACKAGE_DESCRIPTION [=[
Type a VAT rate (MVA-sats) and an amount, say whether the amount includes
VAT, press Enter, and read the amount excluding VAT, the VAT and the amount
including VAT, exact to the øre. Each result can be copied to the clipboard.]=])
# Stripped as Debian's own packages are (dh_strip): without symbols, and without the .comment
# section of compiler versions; the folders the package makes are 0755 whatever the umask of
# the build (PackageFixup.cmake). CPack gives every file and folder in the package the time
# SOURCE_DATE_EPOCH when that is set.
set(CPACK_STRIP_FILES ON)
set(CPACK_TARVELLO_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFixup.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window font's face is looked for first, then Liberation Sans, metrically the same:
# the layout is measured in its units. The icons are PNGs compiled into the program, so no
# image-format or SVG plugin is needed at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# The maker's web address is opened through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
