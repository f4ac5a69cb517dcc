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

# Precompiles the headers named for Target: compiled once for the target instead of once per
# file. Not in the Windows cross build: there GCC 12 reported false array-bounds and
# string-overflow errors from the standard string header in the optimised build when
# GoogleTest's header was precompiled.
option(TAGCARRY_PCH "Precompile GoogleTest's and Qt's headers (Linux builds)" ON)
function(tagcarry_precompile_headers target)
  if(TAGCARRY_PCH AND NOT CMAKE_CROSSCOMPILING)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# The Qt headers most of the window's files and of its tests include.
set(TAGCARRY_QT_HEADERS
  <QApplication> <QCoreApplication> <QDir> <QEvent> <QFile> <QFileInfo> <QLabel> <QLineEdit>
  <QObject> <QPlainTextEdit> <QPushButton> <QSettings> <QString> <QStringList> <QTimer> <QUrl>
  <QWidget>)
