#pragma once

// Text broken into lines at blanks only, for captions and messages that Qt would otherwise
// break inside a word or not at all.

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace tagcarry {

// Text's words (split at single blanks) gathered into lines no wider than Width in Metrics'
// font; a word wider than Width stands on a line of its own.
QStringList LinesAtBlanks(const QString& Text, const QFontMetrics& Metrics, int Width);

} // namespace tagcarry
