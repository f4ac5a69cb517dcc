#include "carryover/FilePair.h"

#include "carryover/MergePass.h"
#include "carryover/OldTable.h"
#include "carryover/RunFailure.h"
#include "carryover/RunState.h"
#include "xml/XmlDocument.h"

#include <memory>

namespace tagcarry {

void ProcessFilePair(TRunState& Run, TOldTable& Table, const std::string& Folder,
                     const std::string& BareName) {
  auto newDoc = std::make_unique<TXmlDocument>();
  auto oldDoc = std::make_unique<TXmlDocument>();
  const std::string newPath = Folder + BareName;
  Run.LogLine("Обрабатываю файл: " + newPath);
  WithFile(newPath, TFileAction::Reading, [&] { newDoc->LoadFromFile(newPath); });

  const std::string rel = Run.RelativeFolder(Folder);
  const std::string oldPath = Run.OldRoot + rel + BareName;
  WithFile(oldPath, TFileAction::Reading, [&] { oldDoc->LoadFromFile(oldPath); });
  Table.BuildOldTable(oldDoc->Root().Items());
  Run.LogLine("В старой версии: " + BareName + " найдено " + std::to_string(Table.OldCount()) +
              " тегов");

  const std::int32_t changedCount = MergeOldTexts(Table, newDoc->Root().Items());
  Run.LogLine("Изменены " + std::to_string(changedCount) + " тегов");

  const std::string resultPath = Run.ResultRoot + rel + BareName;
  Run.GuardResultTarget(resultPath);
  WithFile(resultPath, TFileAction::Writing, [&] { newDoc->SaveToFile(resultPath); });
  Run.LogLine("Результат: " + resultPath + "  .....ok");
  Run.LogLine("");
  ++Run.Stats.FilesMerged;
  Run.Stats.ListsChanged += changedCount;
}

} // namespace tagcarry
