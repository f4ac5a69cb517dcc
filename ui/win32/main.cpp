// Start-up: the common controls, the main window, and the message loop until the window
// closes. The dialog keys (Tab, Shift+Tab, Enter, Esc) go through IsDialogMessageW.

#include "platform/HeapReuse.h"
#include "ui/win32/Unit1.h"

#include <commctrl.h>
#include <windows.h>

using namespace tagcarry;

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int Show) {
  KeepFreedMemoryForReuse();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  TForm1 form(Instance);
  Form1 = &form;
  ::ShowWindow(form.Handle(), Show);
  ::UpdateWindow(form.Handle());
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (::IsDialogMessageW(form.Handle(), &message))
      continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  Form1 = nullptr;
  return static_cast<int>(message.wParam);
}
