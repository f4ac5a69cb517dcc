/*
 * Packs words greedily, measuring each candidate line whole; two blanks in a row give an empty
 * word, which keeps the spacing.
 */
#include "ui/TextLines.h"

namespace tagcarry {

QStringList LinesAtBlanks(const QString& Text, const QFontMetrics& Metrics, int Width) {
  QStringList Lines;
  for (const QString& Word : Text.split(QLatin1Char(' '))) {
    if (!Lines.isEmpty() &&
        Metrics.horizontalAdvance(Lines.back() + QLatin1Char(' ') + Word) <= Width)
      Lines.back() += QLatin1Char(' ') + Word;
    else
      Lines << Word;
  }
  return Lines;
}

} // namespace tagcarry
