#include "carryover/FilePair.h"

#include "carryover/MergePass.h"
#include "carryover/OldTable.h"
#include "carryover/RunFailure.h"
#include "carryover/RunReport.h"
#include "carryover/RunState.h"
#include "carryover/WriteGuard.h"
#include "xml/XmlDocument.h"

#include <memory>

namespace tagcarry {

void ProcessFilePair(const std::string& Folder, const std::string& BareName) {
  auto newDoc = std::make_unique<TXmlDocument>();
  auto oldDoc = std::make_unique<TXmlDocument>();
  const std::string newPath = Folder + BareName;
  LogLine("Обрабатываю файл: " + newPath);
  WithFile(newPath, TFileAction::Reading, [&] { newDoc->LoadFromFile(newPath); });

  const std::string rel = RelativeFolder(Folder);
  const std::string oldPath = OldRoot + rel + BareName;
  WithFile(oldPath, TFileAction::Reading, [&] { oldDoc->LoadFromFile(oldPath); });
  OldCount = 0;
  BuildOldTable(oldDoc->Root().Items());
  LogLine("В старой версии: " + BareName + " найдено " + std::to_string(OldCount) + " тегов");

  ChangedCount = 0;
  MergeOldTexts(newDoc->Root().Items());
  LogLine("Изменены " + std::to_string(ChangedCount) + " тегов");

  const std::string resultPath = ResultRoot + rel + BareName;
  GuardResultTarget(resultPath);
  WithFile(resultPath, TFileAction::Writing, [&] { newDoc->SaveToFile(resultPath); });
  LogLine("Результат: " + resultPath + "  .....ok");
  LogLine("");
  ++RunStats.FilesMerged;
  RunStats.ListsChanged += ChangedCount;
}

} // namespace tagcarry
