#include "ui/FormFont.h"

#include <QFontDatabase>
#include <QString>

namespace tagcarry {

namespace {

const QString Tahoma = QStringLiteral("Tahoma");

// Debian's fonts-wine ships a Tahoma clone outside the fonts the system offers.
void LoadTahomaClone() {
  static const char* const Files[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                      "/usr/share/wine/fonts/tahomabd.ttf"};
  for (const char* File : Files)
    QFontDatabase::addApplicationFont(QString::fromLatin1(File));
}

} // namespace

QFont FormFont() {
  if (!QFontDatabase::hasFamily(Tahoma))
    LoadTahomaClone();
  QFont Font(QFontDatabase::hasFamily(Tahoma) ? Tahoma : QStringLiteral("DejaVu Sans"));
  Font.setStyleHint(QFont::SansSerif);
  Font.setPointSize(8);
  return Font;
}

} // namespace tagcarry
