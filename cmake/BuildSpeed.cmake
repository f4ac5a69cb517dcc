# Shorter builds with the same objects: ccache for every preset when it is installed, and
# precompiled headers for the heavy library headers (GoogleTest, Qt) of the Linux builds.

# ccache: a build folder made again (a fresh clone, `make clean`, a switch of branch and
# back) takes its objects from the cache instead of compiling them. The sloppiness lets
# ccache cache the files that use a precompiled header (it cannot otherwise). CCACHE_DISABLE=1
# turns it off for one build, -DTAGCARRY_CCACHE=OFF for a build folder.
option(TAGCARRY_CCACHE "Compile through ccache when it is installed" ON)
if(TAGCARRY_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TAGCARRY_CCACHE_PROGRAM ccache)
  if(TAGCARRY_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros ${TAGCARRY_CCACHE_PROGRAM})
  endif()
endif()
