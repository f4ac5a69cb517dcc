#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace tagcarry {

// Marks a window busy for as long as it lives, for a command that runs on the window's
// thread without returning to the event loop: the wait cursor, the given controls
// disabled, and no clicks, keys or close requests taken by the window (they are dropped,
// not replayed later). The window still repaints whenever the command lets events through.
// Everything is put back when it ends, also when a failure passes through.
class TBusyWindow final : public QObject {
public:
  TBusyWindow(QWidget& Window, std::initializer_list<QWidget*> Controls);
  ~TBusyWindow() override;
  TBusyWindow(const TBusyWindow&) = delete;
  TBusyWindow& operator=(const TBusyWindow&) = delete;

  bool eventFilter(QObject* Receiver, QEvent* Event) override;

private:
  bool InWindow(QObject* Receiver) const;

  QWidget& Window;
  std::vector<QPointer<QWidget>> Disabled;
};

} // namespace tagcarry
