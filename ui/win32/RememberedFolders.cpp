/*
 * Stores the three run folders as profile values and chooses what to show at the next start.
 * Reading returns the kept texts unchecked; StartFolders then tests them against the disk, so a
 * folder that has since vanished is not shown. An empty file name means there is no settings file,
 * and reading and writing both skip it.
 */
#include "ui/win32/RememberedFolders.h"

#include "platform/FileSystem.h"
#include "ui/win32/ProfileValues.h"
#include "ui/win32/UserFiles.h"

namespace tagcarry {

namespace {

constexpr wchar_t Section[] = L"Folders";
constexpr wchar_t NewKey[] = L"New";
constexpr wchar_t OldKey[] = L"Old";
constexpr wchar_t ResultKey[] = L"Result";

std::string StartFolder(const std::string& Remembered, const std::string& Default) {
  return !Remembered.empty() && IsExistingFolder(Remembered) ? Remembered : Default;
}

} // namespace

std::wstring RememberedFoldersFile() {
  return SettingsFile();
}

TRunFolders ReadRememberedFolders(const std::wstring& File) {
  if (File.empty())
    return {};
  // The braces fill TRunFolders by position, so the order new, old, result must match its fields.
  return {ReadProfileValue(File, Section, NewKey), ReadProfileValue(File, Section, OldKey),
          ReadProfileValue(File, Section, ResultKey)};
}

void WriteRememberedFolders(const std::wstring& File, const TRunFolders& Folders) {
  if (File.empty())
    return;
  WriteProfileValue(File, Section, NewKey, Folders.NewDir);
  WriteProfileValue(File, Section, OldKey, Folders.OldDir);
  WriteProfileValue(File, Section, ResultKey, Folders.ResultDir);
}

TRunFolders StartFolders(const TRunFolders& Remembered, const TRunFolders& Defaults) {
  // Each folder is decided separately: if only the old one was deleted, only it falls back to its
  // default, which is not itself checked.
  return {StartFolder(Remembered.NewDir, Defaults.NewDir),
          StartFolder(Remembered.OldDir, Defaults.OldDir),
          StartFolder(Remembered.ResultDir, Defaults.ResultDir)};
}

} // namespace tagcarry
