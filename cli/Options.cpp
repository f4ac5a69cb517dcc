#include "cli/Options.h"

namespace tagcarry {

namespace {

constexpr int MostJobs = 1024;

// A count of jobs: a whole number from 1 to MostJobs, nothing else.
std::optional<int> JobCount(const std::string& Text) {
  if (Text.empty() || Text.size() > 4 || Text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int jobs = std::stoi(Text);
  if (jobs < 1 || jobs > MostJobs)
    return std::nullopt;
  return jobs;
}

// The value of "-j N", "-jN", "--jobs N" or "--jobs=N" when Arg is one of them: Next is the
// argument after Arg, taken when the value is not in Arg itself.
std::optional<std::string> JobsValue(const std::string& Arg, const std::string* Next,
                                     bool& TookNext) {
  TookNext = false;
  if (Arg.rfind("--jobs=", 0) == 0)
    return Arg.substr(7);
  if (Arg.rfind("-j", 0) == 0 && Arg.size() > 2 && Arg[2] != '-')
    return Arg.substr(2);
  if (Arg != "-j" && Arg != "--jobs")
    return std::nullopt;
  TookNext = Next != nullptr;
  return Next ? *Next : std::string();
}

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
  for (std::size_t i = 0; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    bool tookNext = false;
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      const std::optional<std::string> jobs =
          JobsValue(arg, i + 1 < Args.size() ? &Args[i + 1] : nullptr, tookNext);
      if (jobs) {
        const std::optional<int> count = JobCount(*jobs);
        if (!count) {
          Error = "the number of jobs must be a whole number from 1 to " +
                  std::to_string(MostJobs) + ", not '" + *jobs + "'";
          return std::nullopt;
        }
        options.Jobs = *count;
        i += tookNext ? 1 : 0;
      } else if (!ReadOption(arg, options)) {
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
  return R"(Usage: tagcarry [-q] [-j N] NEW_DIR OLD_DIR RESULT_DIR
       tagcarry [-q] [-j N]
Carries the Russian texts of a mod's old version into its new version.

Every .xml file of NEW_DIR that also exists at the same place in OLD_DIR gets the
old Russian text of each record with the same Tag, and is written to the same
place in RESULT_DIR; every other file is copied there unchanged. NEW_DIR and
OLD_DIR are only read. RESULT_DIR must lie apart from both; it is created when
missing (its parent must exist). Without folders, tagcarry uses
"Новая версия мода", "Старая версия мода" and "Результат" in the current directory.

Options:
  -q, --quiet    do not print the log on standard output
  -j, --jobs N   work on N file pairs at a time (default: one per hardware thread);
                 the log and the result are the same for every N
  -h, --help     show this help and exit
      --version  show the version and exit

The log goes to standard output. After a finished run one summary line goes to
standard error, also with -q:
  tagcarry: XML files merged: N, files copied: N, lists changed: N, time: S s

Exit status: 0 finished, 1 a file could not be read or written (the run stopped),
2 the run was refused, 64 wrong usage.

Использование: tagcarry [-q] [-j N] НОВАЯ_ПАПКА СТАРАЯ_ПАПКА ПАПКА_РЕЗУЛЬТАТА
               tagcarry [-q] [-j N]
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
  -j, --jobs N   обрабатывать N пар файлов одновременно (по умолчанию — по одной на
                 аппаратный поток); журнал и результат одинаковы при любом N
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
