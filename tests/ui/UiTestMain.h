#pragma once

// The ui test program runs several test classes; each registers itself here.

#include <QObject>
#include <functional>
#include <memory>

namespace tagcarry {

using TUiTestFactory = std::function<std::unique_ptr<QObject>()>;

bool RegisterUiTest(const char* Name, TUiTestFactory Factory);

#define UI_TEST(Class)                                                                             \
  [[maybe_unused]] static const bool Class##Registered =                                           \
      RegisterUiTest(#Class, [] { return std::make_unique<Class>(); });

} // namespace tagcarry
