#pragma once

#include <QFont>

namespace tagcarry {

// The window's font: Tahoma at 8 points; where the system has no Tahoma, the clone that
// Wine's fonts bring, else DejaVu Sans, which also has the Cyrillic letters.
QFont FormFont();

} // namespace tagcarry
