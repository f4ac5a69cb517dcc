#include "cli/Options.h"

namespace tagcarry {

namespace {

// Reads one option; false when it is unknown.
bool ReadOption(const std::string& Arg, TOptions& Options) {
  if (Arg == "-h" || Arg == "--help")
    Options.Help = true;
  else if (Arg == "--version")
    Options.Version = true;
  else if (Arg == "-q" || Arg == "--quiet")
    Options.Quiet = true;
  else
    return false;
  return true;
}

} // namespace

std::optional<TOptions> ParseOptions(const std::vector<std::string>& Args, std::string& Error) {
  TOptions options;
  bool optionsEnded = false;
  for (const std::string& arg : Args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      if (!ReadOption(arg, options)) {
        Error = "unknown option '" + arg + "'";
        return std::nullopt;
      }
    } else {
      options.Folders.push_back(arg);
    }
  }
  if (!options.Help && !options.Version && options.Folders.size() != 0 &&
      options.Folders.size() != 3) {
    Error = "expected three folders (NEW_DIR OLD_DIR RESULT_DIR) or none, got " +
            std::to_string(options.Folders.size());
    return std::nullopt;
  }
  return options;
}

const char* UsageText() {
  return R"(Usage: tagcarry [-q] NEW_DIR OLD_DIR RESULT_DIR
       tagcarry [-q]
Carries the Russian texts of a mod's old version into its new version.

Every .xml file of NEW_DIR that also exists at the same place in OLD_DIR gets the
old Russian text of each record with the same Tag, and is written to the same
place in RESULT_DIR; every other file is copied there unchanged. NEW_DIR and
OLD_DIR are only read. RESULT_DIR must lie apart from both; it is created when
missing (its parent must exist). Without folders, tagcarry uses
"Новая версия мода", "Старая версия мода" and "Результат" in the current directory.

Options:
  -q, --quiet    do not print the log on standard output
  -h, --help     show this help and exit
      --version  show the version and exit

The log goes to standard output. After a finished run one summary line goes to
standard error, also with -q:
  tagcarry: XML files merged: N, files copied: N, lists changed: N, time: S s

Exit status: 0 finished, 1 a file could not be read or written (the run stopped),
2 the run was refused, 64 wrong usage.

Использование: tagcarry [-q] НОВАЯ_ПАПКА СТАРАЯ_ПАПКА ПАПКА_РЕЗУЛЬТАТА
               tagcarry [-q]
Переносит русские тексты старой версии мода в его новую версию.

Каждый .xml-файл НОВОЙ_ПАПКИ, который есть на том же месте в СТАРОЙ_ПАПКЕ,
получает старый русский текст каждой записи с тем же Tag и записывается на то же
место в ПАПКЕ_РЕЗУЛЬТАТА; все остальные файлы копируются туда без изменений.
Новая и старая папки только читаются. Папка результата должна лежать отдельно от
них; если её нет, она создаётся (её родительская папка должна существовать).
Без папок tagcarry берёт "Новая версия мода", "Старая версия мода" и "Результат"
в текущей директории.

Параметры:
  -q, --quiet    не выводить журнал в стандартный вывод
  -h, --help     показать эту справку и выйти
      --version  показать версию и выйти

Журнал выводится в стандартный вывод. После законченной работы в стандартный поток
ошибок выводится одна итоговая строка, также и с -q:
  tagcarry: XML files merged: N, files copied: N, lists changed: N, time: S s
(XML-файлов записано, других файлов скопировано, записей изменено, время в секундах).

Код выхода: 0 готово, 1 файл не удалось прочитать или записать (работа прервана),
2 запуск отклонён, 64 неверный вызов.
)";
}

} // namespace tagcarry
