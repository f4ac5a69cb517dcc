#pragma once

#include "ui/DisabledWindowSet.h"

#include <QPointer>
#include <QWidget>

namespace tagcarry {

// A window that goes away meanwhile is simply not enabled again.
using TDisabledWindows = TDisabledWindowSet<QPointer<QWidget>>;

template <> TDisabledWindows::TDisabledWindowSet();
template <> TDisabledWindows::~TDisabledWindowSet();

} // namespace tagcarry
