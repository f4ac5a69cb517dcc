#pragma once

// Folders dropped from a file manager onto a folder box.

#include <QString>
#include <optional>

class QLineEdit;
class QMimeData;

namespace tagcarry {

// The folder a drop names, as the folder picker writes it (no trailing "/" but for "/"
// itself): a dropped folder itself, a dropped file's folder. Of several items the first
// counts. Nothing when the drop carries no items or the first is not a local file.
std::optional<QString> DroppedFolder(const QMimeData& Data);

// Lets a folder be dropped onto Edit, which then shows it. A drop of items that name no
// local folder is refused rather than typed in as their addresses; text dropped without
// items is taken as the box always took it.
void AcceptFolderDrops(QLineEdit& Edit);

} // namespace tagcarry
