# A cross build has no GoogleTest for its target system: build it, unchanged, from the
# sources that Debian's googletest package installs, which defines the same GTest:: targets as find_package.
set(TAGCARRY_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH
    "GoogleTest sources to build for the target system")
if(NOT EXISTS ${TAGCARRY_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources at ${TAGCARRY_GOOGLETEST_SOURCE}: "
                      "install Debian's googletest package")
endif()
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${TAGCARRY_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
