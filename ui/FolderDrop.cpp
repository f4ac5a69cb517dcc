#include "ui/FolderDrop.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace tagcarry {

namespace {

bool IsDragEvent(const QEvent& Event) {
  const QEvent::Type Type = Event.type();
  return Type == QEvent::DragEnter || Type == QEvent::DragMove || Type == QEvent::Drop;
}

// The box only reads the path. A move, accepted, would let the file manager delete what was
// dropped; so the drop is a copy or a link, whichever the source offers, or nothing.
std::optional<Qt::DropAction> HarmlessAction(const QDropEvent& Drag) {
  for (const Qt::DropAction Action : {Qt::CopyAction, Qt::LinkAction})
    if (Drag.possibleActions() & Action)
      return Action;
  return std::nullopt;
}

// Stands before the box's own drop handling, which would type the items' addresses in.
class TFolderDropFilter final : public QObject {
public:
  explicit TFolderDropFilter(QLineEdit& Edit) : QObject(&Edit), Edit(Edit) {}

  bool eventFilter(QObject*, QEvent* Event) override {
    if (!IsDragEvent(*Event))
      return false;
    auto& Drag = static_cast<QDropEvent&>(*Event);
    if (!Drag.mimeData()->hasUrls())
      return false;
    const std::optional<QString> Folder = DroppedFolder(*Drag.mimeData());
    const std::optional<Qt::DropAction> Action = HarmlessAction(Drag);
    if (!Folder || !Action) {
      Drag.ignore();
      return true;
    }
    Drag.setDropAction(*Action);
    Drag.accept();
    if (Event->type() == QEvent::Drop)
      Edit.setText(*Folder);
    return true;
  }

private:
  QLineEdit& Edit;
};

} // namespace

std::optional<QString> DroppedFolder(const QMimeData& Data) {
  const QList<QUrl> Urls = Data.urls();
  if (Urls.isEmpty() || !Urls.front().isLocalFile())
    return std::nullopt;
  const QString Path = QDir::cleanPath(Urls.front().toLocalFile());
  if (Path.isEmpty())
    return std::nullopt;
  const QFileInfo Item(Path);
  return Item.isDir() ? Path : Item.absolutePath();
}

void AcceptFolderDrops(QLineEdit& Edit) {
  Edit.installEventFilter(new TFolderDropFilter(Edit));
}

} // namespace tagcarry
