#include "ui/QueuedInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>

namespace tagcarry {

namespace {

// Close requests from the window's frame count as input here: on X11 they wait with the
// clicks and keys while a command runs.
class TInputSwallower final : public QObject {
public:
  TInputSwallower() { QCoreApplication::instance()->installEventFilter(this); }
  ~TInputSwallower() override { QCoreApplication::instance()->removeEventFilter(this); }

  bool eventFilter(QObject*, QEvent* Event) override {
    return Event->isInputEvent() || Event->type() == QEvent::Close;
  }
};

} // namespace

void DiscardQueuedInput() {
  const TInputSwallower Swallower;
  // One turn of the event loop need not reach input that the window system still holds
  // (on X11, events the display server has not handed over, or that wait in the platform's
  // own queue); sync() fetches and handles all of it.
  QGuiApplication::sync();
  QCoreApplication::processEvents();
}

} // namespace tagcarry
