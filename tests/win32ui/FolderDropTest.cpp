#include "ui/win32/Unit1.h"

#include "platform/WideText.h"
#include "tests/support/TempTree.h"
#include "tests/win32ui/TestWindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <shlobj.h>

namespace tagcarry {

namespace {

// The block the shell hands a window that takes dropped files: the point of the drop in the
// window's client area, and the items' paths one after the other, ended by an empty one.
HGLOBAL DropBlock(const std::vector<std::string>& Items, POINT Point, bool OnFrame) {
  std::wstring paths;
  for (const std::string& item : Items)
    paths += Utf8ToWide(item) + L'\0';
  paths += L'\0';
  const std::size_t bytes = sizeof(DROPFILES) + paths.size() * sizeof(wchar_t);
  const HGLOBAL block = ::GlobalAlloc(GHND, bytes);
  auto* files = static_cast<DROPFILES*>(::GlobalLock(block));
  files->pFiles = sizeof(DROPFILES);
  files->pt = Point;
  files->fNC = OnFrame;
  files->fWide = TRUE;
  std::memcpy(files + 1, paths.data(), paths.size() * sizeof(wchar_t));
  ::GlobalUnlock(block);
  return block;
}

// The middle of a control, in the client area of its window.
POINT Middle(HWND Control) {
  RECT rect{};
  ::GetWindowRect(Control, &rect);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(Control), reinterpret_cast<POINT*>(&rect), 2);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

} // namespace

// A folder dropped on a box gives its path, a file the folder that holds it (the drive root
// keeps its "\"), several items the first; a drop on the log, between the controls or on the
// frame changes no box.
TEST(FolderDropTest, DropOnABoxFillsItWithTheFolder) {
  SKIP_WITHOUT_WINDOWS();
  const TTempTree tree;
  const std::string folder = Backslashed(tree.Folder("Новая версия мода"));
  const std::string file = Backslashed(tree.Write("Новая версия мода/mod.txt", "x"));
  const std::string other = Backslashed(tree.Folder("Старая версия мода"));
  TForm1 form(::GetModuleHandleW(nullptr));
  const std::string before = "unchanged";

  struct TCase {
    const char* Name;
    HWND Target;  // the control the drop falls on; none: between the controls
    bool OnFrame; // the point lies on the frame, outside the client area
    std::vector<std::string> Items;
    HWND Box; // the box that must show Expected
    std::string Expected;
  };
  const TCase cases[] = {
      {"folder on Edit3", form.Edit3, false, {folder}, form.Edit3, folder},
      {"file on Edit1", form.Edit1, false, {file}, form.Edit1, folder},
      {"file at a drive root on Edit4",
       form.Edit4,
       false,
       {"C:\\tagcarry-none.txt"},
       form.Edit4,
       "C:\\"},
      {"two folders on Edit4", form.Edit4, false, {other, folder}, form.Edit4, other},
      {"folder on the log", form.Memo1, false, {folder}, form.Edit3, before},
      {"folder between the controls", nullptr, false, {folder}, form.Edit4, before},
      {"folder on the frame", form.Edit1, true, {folder}, form.Edit1, before},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (HWND box : {form.Edit3, form.Edit1, form.Edit4})
      SetWindowText(box, before);
    const POINT point = c.Target ? Middle(c.Target) : POINT{4, 4};
    ::SendMessageW(form.Handle(), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(DropBlock(c.Items, point, c.OnFrame)), 0);
    EXPECT_EQ(c.Expected, WindowText(c.Box));
    for (HWND box : {form.Edit3, form.Edit1, form.Edit4})
      if (box != c.Box) {
        EXPECT_EQ(before, WindowText(box));
      }
  }
  ::DestroyWindow(form.Handle());
}

} // namespace tagcarry
