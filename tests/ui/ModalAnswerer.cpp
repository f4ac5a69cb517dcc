#include "ModalAnswerer.h"

#include <QApplication>
#include <QPushButton>

namespace tagcarry {

TModalAnswerer::TModalAnswerer(std::function<void(QWidget*)> Answer) : Answer(std::move(Answer)) {
  Timer.setInterval(10);
  connect(&Timer, &QTimer::timeout, this, &TModalAnswerer::Poll);
  Timer.start();
}

void TModalAnswerer::Poll() {
  QWidget* Modal = QApplication::activeModalWidget();
  if (Modal && Modal->isVisible())
    Answer(Modal);
}

TBoxAnswerer::TBoxAnswerer()
    : Answerer([this](QWidget* Modal) {
        auto* Box = qobject_cast<QMessageBox*>(Modal);
        if (!Box)
          return;
        Shown.push_back({Box->icon(), Box->windowTitle(), Box->text(), Box->detailedText(),
                         Box->standardButtons(), Box->standardButton(Box->defaultButton())});
        Box->defaultButton() ? Box->defaultButton()->click() : Box->reject();
      }) {}

} // namespace tagcarry
