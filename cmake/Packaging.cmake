# The installed game and its Debian package (scripts/package): the executable in games/, its
# tuning file under share/games/whirlslap, the desktop entry, the icons, the AppStream data,
# the manual page, the copyright file and the changelog. The version is the project's.

set(WHIRLSLAP_APP_ID org.whirlslap.whirlslap)
set(WHIRLSLAP_MAINTAINER "The Whirlslap developers <whirlslap@example.org>"
    CACHE STRING "The package's maintainer, as Name <address>")
# Dated from SOURCE_DATE_EPOCH when it is set, so that a rebuild of a release is byte-identical.
string(TIMESTAMP WHIRLSLAP_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP WHIRLSLAP_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

# Packing installs only the game and its files: it builds what it installs (scripts/package
# names those targets), not the tests, tools and benchmarks of the whole tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staged ${PROJECT_BINARY_DIR}/packaging)
configure_file(${packaging}/whirlslap.metainfo.xml.in ${staged}/${WHIRLSLAP_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/whirlslap.6 ${staged}/whirlslap.6 @ONLY)
configure_file(${packaging}/copyright.in ${staged}/copyright @ONLY)
configure_file(${packaging}/changelog.in ${staged}/changelog @ONLY)
# Debian keeps manual pages and changelogs compressed, without a time stamp (-n).
foreach(page whirlslap.6 changelog)
  add_custom_command(OUTPUT ${staged}/${page}.gz
                     COMMAND gzip -9nkf ${staged}/${page}
                     DEPENDS ${staged}/${page} VERBATIM)
endforeach()
add_custom_target(whirlslap_packaging ALL DEPENDS ${staged}/whirlslap.6.gz ${staged}/changelog.gz)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS whirlslap RUNTIME DESTINATION ${WHIRLSLAP_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/config/game.toml
        DESTINATION ${WHIRLSLAP_INSTALL_DATADIR}/config)
install(FILES ${packaging}/whirlslap.desktop DESTINATION share/applications)
foreach(size 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/whirlslap-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME whirlslap.png)
endforeach()
install(FILES ${staged}/${WHIRLSLAP_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${staged}/whirlslap.6.gz DESTINATION share/man/man6)
install(FILES ${staged}/copyright ${staged}/changelog.gz DESTINATION share/doc/whirlslap)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME whirlslap)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${WHIRLSLAP_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle merge game: swing the rotor, slap the heads")
set(CPACK_PACKAGE_DESCRIPTION
    "A casual 3D idle and merge game. A rotor in the middle of the scene swings\n\
a ring of slappers (hands, kicks, a pan, a bat, a shovel, a sledge hammer)\n\
through a circle of heads. Every slap pays money and takes hit points; money\n\
buys income, rotor speed, more hands and merges of two slappers into a\n\
stronger one. Progress is saved.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the executable links come from dpkg-shlibdeps; the font and the OpenGL driver
# are opened at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
