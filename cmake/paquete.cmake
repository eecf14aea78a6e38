# Installation and the Debian package (cpack -G DEB): the two programs in bin/,
# the shipped database and the help pages in share/quorvan/, the desktop entry
# with its icons, the AppStream metadata, the case-file type and the man page.
include(GNUInstallDirs)

set(QV_DATA_INSTALL ${CMAKE_INSTALL_DATADIR}/quorvan)
set(QV_APP_ID es.quorvan.Quorvan)
set(QV_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/data/escritorio)

install(TARGETS quorvan quorvan-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QV_DB_FILE} DESTINATION ${QV_DATA_INSTALL})
file(GLOB QV_HELP_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/ayuda/*.html)
install(FILES ${QV_HELP_PAGES} DESTINATION ${QV_DATA_INSTALL}/ayuda)
install(FILES ${QV_DESKTOP_DIR}/${QV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QV_DESKTOP_DIR}/${QV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QV_DESKTOP_DIR}/application-x-quorvan-supuesto.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${QV_DESKTOP_DIR}/${QV_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The PNG sizes of the icon, drawn from the SVG at build time.
find_program(QV_RSVG_CONVERT rsvg-convert REQUIRED)
set(QV_ICONS)
foreach(size 16 24 32 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/iconos/${size}x${size}/${QV_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/iconos/${size}x${size}
    COMMAND ${QV_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${QV_DESKTOP_DIR}/${QV_APP_ID}.svg
    DEPENDS ${QV_DESKTOP_DIR}/${QV_APP_ID}.svg
    VERBATIM)
  list(APPEND QV_ICONS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The man page, compressed as Debian keeps them.
set(QV_MAN ${CMAKE_BINARY_DIR}/man/quorvan-calc.1.gz)
add_custom_command(OUTPUT ${QV_MAN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND sh -c "gzip -9 -n -c '${CMAKE_SOURCE_DIR}/docs/man/quorvan-calc.1' > '${QV_MAN}'"
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/quorvan-calc.1
  VERBATIM)
install(FILES ${QV_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
add_custom_target(escritorio ALL DEPENDS ${QV_ICONS} ${QV_MAN})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvan 7")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cálculo de pensiones de jubilación e incapacidad de la Seguridad Social")
set(CPACK_PACKAGE_DESCRIPTION "Calculadora de escritorio de las pensiones contributivas de la Seguridad
Social española: base reguladora, porcentaje, jubilación anticipada y demorada,
límites, complementos e incapacidad permanente, con informe en PDF. Incluye
quorvan-calc, el mismo cálculo desde la línea de órdenes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipo de Quorvan 7")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries are found by dpkg-shlibdeps; what the program loads at run time
# without linking it is named here: the Qt SQLite driver, the Qt translations of
# the standard dialogs, the report's fonts, the certificates of the https download.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-translations-l10n, fonts-liberation2, ca-certificates")
include(CPack)
