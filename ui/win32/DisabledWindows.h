/*
 * Declares the HWND constructor and destructor specialisations, so no use instantiates the generic
 * ones.
 */
#pragma once

#include "ui/DisabledWindowSet.h"

#include <windows.h>

namespace tagcarry {

using TDisabledWindows = TDisabledWindowSet<HWND>;

template <> TDisabledWindows::TDisabledWindowSet();
template <> TDisabledWindows::~TDisabledWindowSet();

} // namespace tagcarry
