#pragma once

// Our own small folder-dialog layer: the record a caller fills, the messages between the
// open dialog and its callback, and a replaceable backend that shows the dialog.

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace tagcarry {

// Flags of the browse-info record.
inline constexpr unsigned BIF_RETURNONLYFSDIRS = 0x0001; // only file-system folders can be chosen
inline constexpr unsigned BIF_STATUSTEXT = 0x0004;       // the dialog keeps room for a status text
inline constexpr unsigned BIF_EDITBOX = 0x0010;          // an edit box where a folder can be typed
inline constexpr unsigned BIF_NEWDIALOGSTYLE = 0x0040;   // the resizable dialog with a folder tree

// Messages between the dialog and its callback.
inline constexpr unsigned BFFM_INITIALIZED = 1; // to the callback: the dialog is about to show
inline constexpr unsigned BFFM_SELCHANGED = 2;  // to the callback: the selection changed
inline constexpr unsigned BFFM_SETSELECTIONA = 0x0466; // to the dialog: select a folder

// The open dialog as its callback sees it.
class TBrowseWindow {
public:
  // BFFM_SETSELECTIONA with WParam 1 takes LParam as a zero-terminated path and selects
  // that folder when it exists. Unknown messages are ignored. Returns 0.
  virtual std::intptr_t SendMessage(unsigned Message, std::uintptr_t WParam,
                                    std::intptr_t LParam) = 0;

protected:
  ~TBrowseWindow() = default;
};

using TBrowseCallbackProc = int (*)(TBrowseWindow* Window, unsigned Message, std::intptr_t LParam,
                                    std::intptr_t Data);

// What the caller hands the dialog.
struct TBrowseInfo {
  QWidget* Owner = nullptr; // the window the dialog belongs to
  std::string Root;         // the top of the folder tree; empty for the whole file system
  std::string Title;        // shown above the tree
  unsigned Flags = 0;
  TBrowseCallbackProc Callback = nullptr; // called with BFFM_INITIALIZED before the dialog shows
  // Data and Image are fields of the record the picker fills as the dialog's contract
  // gives them (Data: the caller's path, Image: 0); no dialog here reads them.
  std::intptr_t Data = 0; // handed to every callback call
  int Image = 0;
};

class TFolderDialogBackend {
public:
  virtual ~TFolderDialogBackend() = default;

  // Shows the dialog modally. Returns the chosen folder's path, or nothing when the user
  // cancelled or the dialog could not be shown.
  virtual std::optional<std::string> Browse(const TBrowseInfo& Info) = 0;
};

// Shows the dialog through the current backend (Qt's folder dialog unless replaced).
std::optional<std::string> ShowBrowseDialog(const TBrowseInfo& Info);

// Replaces the backend, for tests; nullptr brings back Qt's folder dialog.
void SetFolderDialogBackend(TFolderDialogBackend* Backend);

} // namespace tagcarry
