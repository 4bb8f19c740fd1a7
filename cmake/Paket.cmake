# What `cmake --install` puts in place, and the Debian package CPack builds from it.
install(TARGETS dilekce dilekce-ayar dilekce-bas RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The administrators' connection settings (SQL Server and Access logins), a configuration
# file of the package. Qt reads it from the system's XDG folder: /etc/xdg for an install
# into /usr (the package), PREFIX/etc/xdg otherwise. Decided when installing, since CPack
# installs with its own prefix.
set(dilekce_ayar_dosyasi ${CMAKE_SOURCE_DIR}/config/baglanti.ini)
install(CODE "set(dilekce_ayar_dosyasi \"${dilekce_ayar_dosyasi}\")")
install(CODE [[
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(xdg "/etc/xdg")
  else()
    set(xdg "${CMAKE_INSTALL_PREFIX}/etc/xdg")
  endif()
  file(INSTALL "${dilekce_ayar_dosyasi}" DESTINATION "${xdg}/ulvDinamikRapor_VAV")
]])
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian's copyright file and the changelog (compressed as Debian installs it).
install(FILES paket/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/paket/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/paket
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/paket/changelog > ${CMAKE_BINARY_DIR}/paket/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/paket/changelog VERBATIM)
add_custom_target(paket_degisiklikleri ALL DEPENDS ${CMAKE_BINARY_DIR}/paket/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/paket/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dilekce)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dilekçe Tasarımcısı")
set(CPACK_PACKAGE_CONTACT "Dilekçe Tasarımcısı <destek@dilekce.com.tr>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dilekçe şablonu tasarımcısı (petition template designer)")
set(CPACK_PACKAGE_DESCRIPTION
    "Designer for the petition templates of law and enforcement offices: pages\n\
with text fields that mix free text with case-data tokens, pictures, rectangles\n\
and lines; templates kept as *.vyx files or in a shared template database;\n\
preview, printing, PDF, and petitions filled with case data from CSV or JSON\n\
files (dilekce-bas).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from the binaries (dpkg-shlibdeps); what Qt loads at run time as plug-ins
# (display, SQL drivers, SVG icons), the ODBC drivers and the fonts that stand in for the
# Windows faces, Qt's Turkish texts and its TIFF reader (scanned forms), are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, qt6-image-formats-plugins, libqt6svg6, libqt6sql6-sqlite, libqt6sql6-psql, libqt6sql6-odbc, \
unixodbc, tdsodbc, odbc-mdbtools, fonts-liberation2, adduser")
# What a desktop brings anyway, for the menu entry, the file type and opening a template.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "desktop-file-utils, shared-mime-info, hicolor-icon-theme, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The settings file is the administrator's: kept across upgrades, readable by root and the
# group "dilekce" only (made by postinst).
file(WRITE ${CMAKE_BINARY_DIR}/paket/conffiles "/etc/xdg/ulvDinamikRapor_VAV/baglanti.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/paket/conffiles
    ${CMAKE_SOURCE_DIR}/paket/postinst ${CMAKE_SOURCE_DIR}/paket/postrm)
include(CPack)
