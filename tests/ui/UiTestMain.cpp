// Runs every registered test class, or only the one named as the first argument (the
// remaining arguments go to Qt Test).

#include "UiTestMain.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace tagcarry {

namespace {

std::map<std::string, TUiTestFactory>& Registry() {
  static std::map<std::string, TUiTestFactory> Tests;
  return Tests;
}

int Run(const TUiTestFactory& Factory, std::vector<char*> Arguments) {
  const std::unique_ptr<QObject> Test = Factory();
  return QTest::qExec(Test.get(), static_cast<int>(Arguments.size()), Arguments.data());
}

} // namespace

bool RegisterUiTest(const char* Name, TUiTestFactory Factory) {
  Registry().emplace(Name, std::move(Factory));
  return true;
}

} // namespace tagcarry

using namespace tagcarry;

int main(int argc, char* argv[]) {
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tagcarry"));
  // Settings of the program's own (the remembered folders) and of Qt's dialogs go to a folder
  // of this run: the user's settings neither change the tests nor are changed by them.
  const QTemporaryDir Settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
  // Likewise the user's cache folder, where the window's runs write their report.
  const QTemporaryDir Cache;
  qputenv("XDG_CACHE_HOME", QFile::encodeName(Cache.path()));
  std::vector<char*> Arguments(argv, argv + argc);
  if (argc > 1) {
    const auto Named = Registry().find(argv[1]);
    if (Named != Registry().end()) {
      Arguments.erase(Arguments.begin() + 1);
      return Run(Named->second, Arguments);
    }
  }
  int Failures = 0;
  for (const auto& [Name, Factory] : Registry())
    Failures += Run(Factory, Arguments);
  return Failures;
}
