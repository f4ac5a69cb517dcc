# The Windows zip: `tagcarry-<version>-windows-x64.zip` (cpack -G ZIP) with both programs,
# the short README in Russian and English, the licence, and the example mod in example\, so that
# "cd example" and a run of either program with its default folders works at once.
foreach(program tagcarry tagcarry-gui)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/docs/README-windows.txt DESTINATION . RENAME README.txt)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
foreach(folder "Новая версия мода" "Старая версия мода")
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/examples/${folder}" DESTINATION example)
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tagcarry)
set(CPACK_PACKAGE_VENDOR tagcarry)
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_PACKAGE_FILE_NAME "tagcarry-${PROJECT_VERSION}-windows-x64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
