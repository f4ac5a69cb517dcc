#pragma once

// Our own small folder-dialog layer: what a caller asks for, and a replaceable backend that
// shows the dialog.

#include <optional>
#include <string>

class QWidget;

namespace tagcarry {

// What a caller asks of the dialog.
struct TFolderRequest {
  QWidget* Owner = nullptr; // the window the dialog belongs to
  std::string Root;         // the top of the folder tree; empty for the whole file system
  std::string Title;        // shown above the tree
  std::string Start;        // the folder selected when the dialog opens, when it exists
};

class TFolderDialogBackend {
public:
  virtual ~TFolderDialogBackend() = default;

  // Shows the dialog modally. Returns the chosen folder's path, or nothing when the user
  // cancelled or the dialog could not be shown.
  virtual std::optional<std::string> Browse(const TFolderRequest& Request) = 0;
};

// Shows the dialog through the current backend (Qt's folder dialog unless replaced).
std::optional<std::string> ShowBrowseDialog(const TFolderRequest& Request);

// Replaces the backend, for tests; nullptr brings back Qt's folder dialog.
void SetFolderDialogBackend(TFolderDialogBackend* Backend);

} // namespace tagcarry
