# Installs both programs, the window's desktop entry and icon, and packs them as a Debian
# package: `make package` (cpack -G DEB), with the package's dependencies computed from the
# binaries by dpkg-shlibdeps.
include(GNUInstallDirs)

foreach(program tagcarry tagcarry-gui)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(TARGET tagcarry-gui)
  install(FILES ${PROJECT_SOURCE_DIR}/ui/tagcarry.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/ui/tagcarry.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/ui/tagcarry.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tagcarry)
set(CPACK_PACKAGE_VENDOR tagcarry)
set(CPACK_PACKAGE_CONTACT "tagcarry developers <tagcarry@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Takes the folder of a modification's new version, the folder of its old, translated\n"
    "version and a result folder, and writes the new version with every old Russian text\n"
    "carried over by record key. A window (tagcarry-gui) and a command (tagcarry).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's font: a Tahoma clone, else a sans-serif with Cyrillic letters.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine | fonts-dejavu-core")
include(CPack)
