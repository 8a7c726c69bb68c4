# Installs Holecraft like a desktop program and packages it for Debian with CPack.

include(GNUInstallDirs)
set(generated ${CMAKE_BINARY_DIR}/packaging)

# The desktop entry, the icon and the AppStream metadata are named after the application id
# and name it inside, all from the one setting.
if(HOLECRAFT_WINDOW)
    install(TARGETS holecraft RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    configure_file(data/holecraft.desktop.in ${generated}/${HOLECRAFT_APP_ID}.desktop @ONLY)
    configure_file(data/holecraft.svg ${generated}/${HOLECRAFT_APP_ID}.svg COPYONLY)
    configure_file(data/holecraft.metainfo.xml.in ${generated}/${HOLECRAFT_APP_ID}.metainfo.xml
                   @ONLY)
    install(FILES ${generated}/${HOLECRAFT_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${generated}/${HOLECRAFT_APP_ID}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${generated}/${HOLECRAFT_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The type of .course files, which the desktop entry opens.
    install(FILES data/holecraft.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
            RENAME ${HOLECRAFT_APP_ID}.xml)
endif()
install(TARGETS holecraft-rate RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and the changelog go in compressed, as Debian keeps them.
set(pages holecraft-rate)
if(HOLECRAFT_WINDOW)
    list(APPEND pages holecraft)
endif()
set(compressed)
foreach(page ${pages})
    add_custom_command(OUTPUT ${generated}/${page}.1.gz
                       COMMAND gzip -n -9 -c ${CMAKE_SOURCE_DIR}/docs/${page}.1 > ${generated}/${page}.1.gz
                       DEPENDS ${CMAKE_SOURCE_DIR}/docs/${page}.1 VERBATIM)
    install(FILES ${generated}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND compressed ${generated}/${page}.1.gz)
endforeach()

# The schema of the pooled JSON, which scripts validate against, and the shell completions.
install(FILES docs/holecraft-rate-pool.schema.json DESTINATION ${CMAKE_INSTALL_DATADIR}/holecraft)
install(FILES data/completions/holecraft-rate.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME holecraft-rate)
install(FILES data/completions/_holecraft-rate
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

# Debian wants the copyright and the changelog in the package's doc folder.
configure_file(data/copyright.in ${generated}/copyright @ONLY)
configure_file(data/changelog.Debian.in ${generated}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${generated}/changelog.Debian.gz
                   COMMAND gzip -n -9 -c ${generated}/changelog.Debian > ${generated}/changelog.Debian.gz
                   DEPENDS ${generated}/changelog.Debian VERBATIM)
add_custom_target(holecraft_compressed_docs ALL DEPENDS ${generated}/changelog.Debian.gz ${compressed})
install(FILES ${generated}/copyright ${generated}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/holecraft)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME holecraft)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR ${HOLECRAFT_DEVELOPER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rate the holes of a golf course from real scores")
set(CPACK_PACKAGE_DESCRIPTION
    "Holecraft rates the holes of one golf course from the scores that players\n"
    "really made there. Type the par of the 18 holes and the strokes of up to 30\n"
    "rounds into the score sheet, and CALC totals each round, averages each hole,\n"
    "subtracts par, gives every hole its HC value and ranks the holes within each\n"
    "nine and over all 18. Courses are kept in plain text files, rounds can be\n"
    "cleared and the sheet printed. holecraft-rate rates course files from the\n"
    "command line as a table, CSV or JSON.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${HOLECRAFT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HOLECRAFT_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them: the display plugins (by Qt), ICU
# (at the first name that needs folding), libxlsxwriter and libzip (at the first workbook),
# expat and libzip (at the first workbook read),
# and a font for the sheet. Debian names a library's package after its SONAME.
find_package(ICU 60 REQUIRED COMPONENTS uc)
string(REGEX MATCH "^[0-9]+" HOLECRAFT_ICU_MAJOR "${ICU_VERSION}")
string(REGEX REPLACE "^lib(.+)\\.so\\.([0-9]+)$" "lib\\1\\2" HOLECRAFT_XLSXWRITER_PACKAGE
       "${HOLECRAFT_XLSXWRITER_SONAME}")
string(REGEX REPLACE "^lib(.+)\\.so\\.([0-9]+)$" "lib\\1\\2" HOLECRAFT_ZIP_PACKAGE
       "${HOLECRAFT_ZIP_SONAME}")
string(REGEX REPLACE "^lib(.+)\\.so\\.([0-9]+)$" "lib\\1\\2" HOLECRAFT_EXPAT_PACKAGE
       "${HOLECRAFT_EXPAT_SONAME}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libicu${HOLECRAFT_ICU_MAJOR}, ${HOLECRAFT_XLSXWRITER_PACKAGE}, ${HOLECRAFT_ZIP_PACKAGE}, ${HOLECRAFT_EXPAT_PACKAGE}")
# Qt's own translations put its file, print and message dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
