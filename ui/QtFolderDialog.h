#pragma once

#include "ui/FolderDialog.h"

namespace tagcarry {

// The folder dialog shown with Qt's own file dialog in its folder mode.
class TQtFolderDialog final : public TFolderDialogBackend {
public:
  std::optional<std::string> Browse(const TFolderRequest& Request) override;
};

} // namespace tagcarry
