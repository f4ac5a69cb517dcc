// Start-up: the application, its main window, and the event loop until the window closes.

#include "platform/FileSystem.h"
#include "platform/HeapReuse.h"
#include "ui/QtTranslations.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QIcon>

using namespace tagcarry;

int main(int argc, char* argv[]) {
  KeepFreedMemoryForReuse();
  AllowManyOpenFiles();
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tagcarry"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tagcarry")));
  const TQtTranslations Translations;
  TForm1 Form;
  Form1 = &Form;
  Form.show();
  const int Status = QApplication::exec();
  Form1 = nullptr;
  return Status;
}
