#include "ui/QueuedInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace tagcarry {

namespace {

class TInputSwallower final : public QObject {
public:
  TInputSwallower() { QCoreApplication::instance()->installEventFilter(this); }
  ~TInputSwallower() override { QCoreApplication::instance()->removeEventFilter(this); }

  bool eventFilter(QObject*, QEvent* Event) override { return Event->isInputEvent(); }
};

} // namespace

void DiscardQueuedInput() {
  const TInputSwallower Swallower;
  QCoreApplication::processEvents();
}

} // namespace tagcarry
