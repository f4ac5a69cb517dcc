# Installs both programs, the window's desktop entry and icon, the manual pages and the
# package's documents, and packs them as a Debian package: `make package` (cpack -G DEB),
# with the package's dependencies computed from the binaries by dpkg-shlibdeps.
include(GNUInstallDirs)

foreach(program tagcarry tagcarry-gui)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # A stripped install (the package's) drops the compiler's notes too, as Debian's own
    # packages do.
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
          --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
      endif()")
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

# Debian wants manual pages and changelogs gzipped at the highest level and without a time
# stamp (-n), so that two builds give the same bytes.
find_program(TAGCARRY_GZIP gzip REQUIRED)
set(tagcarry_gzipped)
function(tagcarry_gzip source target)
  get_filename_component(folder ${target} DIRECTORY)
  # Ninja makes an output's folder itself; the other generators do not.
  add_custom_command(OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND sh -c "${TAGCARRY_GZIP} -9nc \"$0\" > \"$1\"" ${source} ${target}
    DEPENDS ${source} VERBATIM)
  set(tagcarry_gzipped ${tagcarry_gzipped} ${target} PARENT_SCOPE)
endfunction()

set(tagcarry_docs ${PROJECT_BINARY_DIR}/docs)
foreach(language en ru)
  foreach(page tagcarry tagcarry-gui)
    tagcarry_gzip(${PROJECT_SOURCE_DIR}/man/${language}/${page}.1
                  ${tagcarry_docs}/man/${language}/${page}.1.gz)
  endforeach()
endforeach()
tagcarry_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${tagcarry_docs}/changelog.gz)
add_custom_target(tagcarry_docs ALL DEPENDS ${tagcarry_gzipped})

install(FILES ${tagcarry_docs}/man/en/tagcarry.1.gz ${tagcarry_docs}/man/en/tagcarry-gui.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${tagcarry_docs}/man/ru/tagcarry.1.gz ${tagcarry_docs}/man/ru/tagcarry-gui.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_SOURCE_DIR}/README.md
              ${tagcarry_docs}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tagcarry)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tagcarry)
set(CPACK_PACKAGE_VENDOR tagcarry)
# A project address on a reserved example domain: well-formed (lintian checks the host is a
# domain name), and it cannot reach anybody's real mailbox.
set(CPACK_PACKAGE_CONTACT "tagcarry developers <tagcarry@users.noreply.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Takes the folder of a modification's new version, the folder of its old,\n"
    "translated version and a result folder, and writes the new version with every\n"
    "old Russian text carried over by record key. A window (tagcarry-gui) and a\n"
    "command (tagcarry).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's font: a Tahoma clone, else a sans-serif with Cyrillic letters; and Qt's own
# dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine | fonts-dejavu-core, qt6-translations-l10n")
include(CPack)
