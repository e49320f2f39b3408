# The Debian package installs under /usr; the tarball unpacks into a folder of its own with bin/
# and share/ in it, which runs from wherever it is unpacked.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
  set(CPACK_PACKAGING_INSTALL_PREFIX /)
endif()
