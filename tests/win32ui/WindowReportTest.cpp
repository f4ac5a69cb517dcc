#include "ui/win32/Unit1.h"

#include "platform/WideText.h"
#include "tests/support/TempTree.h"
#include "tests/win32ui/TestWindows.h"
#include "ui/win32/UserFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tagcarry {

namespace {

const char NewTexts[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Items>\n  <Item>\n"
                        "    <Tag>item.sword</Tag>\n    <English>Iron sword</English>\n"
                        "    <Russian></Russian>\n  </Item>\n</Items>\n";
const char OldTexts[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Items>\n  <Item>\n"
                        "    <Tag>item.sword</Tag>\n    <English>Iron sword</English>\n"
                        "    <Russian>Железный меч</Russian>\n  </Item>\n</Items>\n";

void Click(const TForm1& Form, TControlId Id) {
  ::SendMessageW(Form.Handle(), WM_COMMAND, MAKEWPARAM(Id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(Form.Handle(), Id)));
}

} // namespace

// "Отчёт" waits for a run; then it opens the report that run wrote, and "Папка результата"
// the result folder the box shows, each through the window's open hook, so that no browser
// or file manager starts here.
TEST(WindowReportTest, ButtonsOpenTheRunsReportAndTheResultFolder) {
  SKIP_WITHOUT_WINDOWS();
  const TTempTree tree;
  tree.Write("Новая/texts.xml", NewTexts);
  tree.Write("Старая/texts.xml", OldTexts);
  TForm1 form(::GetModuleHandleW(nullptr));
  std::vector<std::wstring> opened;
  form.Open = [&opened](const std::wstring& Path) {
    opened.push_back(Path);
    return true;
  };
  EXPECT_FALSE(::IsWindowEnabled(form.Button7));

  SetWindowText(form.Edit3, Backslashed(tree.Path("Новая")));
  SetWindowText(form.Edit1, Backslashed(tree.Path("Старая")));
  SetWindowText(form.Edit4, Backslashed(tree.Path("Результат")));
  form.Button3Click();
  ASSERT_TRUE(::IsWindowEnabled(form.Button7));
  Click(form, IdButton7);
  Click(form, IdButton8);

  ASSERT_EQ(2u, opened.size());
  EXPECT_EQ(RunReportFile(), opened[0]);
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(opened[0].c_str()));
  EXPECT_EQ(Backslashed(tree.Path("Результат")) + "\\", WideToUtf8(opened[1]));
  ::DestroyWindow(form.Handle());
}

} // namespace tagcarry
