/*
 * Turns the program's arguments into a TOptions, or into a reason for refusing them, and holds the
 * help text. ParseOptions goes through the arguments once, from left to right, and tries each
 * dashed one as a job count, then as an option with a text value, then as a plain switch; what is
 * left over is a folder. The helpers fill the same TOptions as they go, and the first argument
 * that cannot be read ends the parsing. Checks that compare options with each other, or count the
 * folders, wait in Contradiction until the last argument is in, because options may come in any
 * order.
 */
#include "cli/Options.h"

#include "carryover/carry/CharsetConversion.h"
#include "carryover/report/ReportWriters.h"
#include "carryover/report/TextForPeople.h"

namespace tagcarry {

namespace {

// Used for both the range check and the error message. The length check in JobCount is tied to it:
// a limit of five digits would need that check widened too.
constexpr int MostJobs = 1024;

// A count of jobs: a whole number from 1 to MostJobs, nothing else.
std::optional<int> JobCount(const std::string& Text) {
  // Both checks shield std::stoi, which throws on text without digits or on a number too large,
  // and would accept a sign, leading spaces or trailing letters. Four digits always fit an int.
  // Leading zeros count towards the length: "0008" gives 8, "00008" is refused.
  if (Text.empty() || Text.size() > 4 || Text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int jobs = std::stoi(Text);
  // Zero passes the digit check and is stopped here, as are the four-digit numbers above the
  // limit: "1024" is accepted, "1025" is not.
  if (jobs < 1 || jobs > MostJobs)
    return std::nullopt;
  return jobs;
}

// The value of "-j N", "-jN", "--jobs N" or "--jobs=N" when Arg is one of them: Next is the
// argument after Arg, taken when the value is not in Arg itself.
std::optional<std::string> JobsValue(const std::string& Arg, const std::string* Next,
                                     bool& TookNext) {
  // Cleared first, so that the forms carrying their value inside Arg return with it false and the
  // caller does not skip an argument.
  TookNext = false;
  // 7 is the length of "--jobs=". With nothing after the equals sign the result is an empty
  // string, not none: Arg is still a jobs option, and JobCount then refuses the value.
  if (Arg.rfind("--jobs=", 0) == 0)
    return Arg.substr(7);
  // "-j8" gives "8". Whatever follows the letter is taken as the value, so "-jx" is reported as a
  // bad number of jobs, while "-j-4" is left alone here and ends as an unknown option.
  if (Arg.rfind("-j", 0) == 0 && Arg.size() > 2 && Arg[2] != '-')
    return Arg.substr(2);
  // None tells the caller to try the other kinds of option. A spelling such as "--jobs4" leaves
  // here as well, since the long form needs "=" or a separate argument.
  if (Arg != "-j" && Arg != "--jobs")
    return std::nullopt;
  // Next is taken whatever it looks like: in "-j -q" the value is "-q", which JobCount refuses.
  // When Arg is the last argument there is nothing to skip, and the empty value leads to the same
  // refusal.
  TookNext = Next != nullptr;
  return Next ? *Next : std::string();
}

// Reads one option; false when it is unknown.
bool ReadOption(const std::string& Arg, TOptions& Options) {
  // Names are compared whole, so neither joined short switches ("-qh") nor a switch with a value
  // ("--quiet=1") is known. Giving a switch twice changes nothing.
  if (Arg == "-h" || Arg == "--help")
    Options.Help = true;
  else if (Arg == "--version")
    Options.Version = true;
  else if (Arg == "-q" || Arg == "--quiet")
    Options.Quiet = true;
  else if (Arg == "--keep-layout")
    Options.KeepLayout = true;
  else if (Arg == "--dry-run")
    Options.DryRun = true;
  else if (Arg == "--replace")
    Options.Replace = true;
  else if (Arg == "--keep-going")
    Options.KeepGoing = true;
  else if (Arg == "--across-files")
    Options.AcrossFiles = true;
  else
    return false;
  return true;
}

// The field an option with a text value fills ("--report FILE" or "--report=FILE"), or none
// when Arg is no such option.
std::string* ValueField(const std::string& Arg, TOptions& Options) {
  // Without "=" find returns npos and the name is the whole of Arg. Only the first "=" divides:
  // "--report=a=b.html" has the name "--report", and the caller takes "a=b.html" as the value.
  const std::string name = Arg.substr(0, Arg.find('='));
  // The pointer leads into the caller's Options, so writing through it sets the option, and a
  // later use of the same option overwrites the earlier one. As the whole name is compared,
  // "--report" does not catch "--report-charset".
  if (name == "--report")
    return &Options.Report;
  if (name == "--report-charset")
    return &Options.ReportCharset;
  if (name == "--language")
    return &Options.Language;
  if (name == "--source-language")
    return &Options.SourceLanguage;
  if (name == "--old-charset")
    return &Options.OldCharset;
  return nullptr;
}

// What the options ask for that cannot be done; empty when all is well.
// The values are looked at before the folders are counted: a value that swallowed a folder
// is what went wrong.
std::string Contradiction(const TOptions& Options) {
  // An empty field means the option was not used and is not looked up. RunOptionsOf in the command
  // line looks the same name up again when it builds the run's options; this check has by then
  // turned unknown names away.
  if (!Options.ReportCharset.empty() && !CharsetNamed(Options.ReportCharset))
    return "unknown report charset '" + Options.ReportCharset +
           "': use utf-8, cp1251, latin1, cp1252 or cp1250";
  // A different lookup from the report's charset, for single-byte charsets: the names offered here
  // leave out utf-8.
  if (!Options.OldCharset.empty() && !ByteCharsetNamed(Options.OldCharset))
    return "unknown old charset '" + Options.OldCharset + "': use cp1250, cp1251, cp1252 or latin1";
  if (!Options.Report.empty() && !ReportFormatOf(Options.Report))
    return "unknown report format '" + Options.Report + "': name a .html or .csv file";
  // "--language=" is already refused as lacking a value, but an empty argument of its own, as in
  // --language "", gets through the parsing and is caught here.
  if (Options.Language.empty() || Options.SourceLanguage.empty())
    return "a language needs a name";
  // The names are compared exactly, letter case included. Setting one language to the other's
  // default is enough to end here: "--language English" alone does, as the source language is
  // English unless told otherwise.
  if (Options.Language == Options.SourceLanguage)
    return "the carried language and the source language are both '" + Options.Language + "'";
  // The command line takes folders 0, 1 and 2 as soon as the list is not empty, so one or two must
  // not get past this point. Help and version need no folders and skip the count, but not the
  // checks above: "--help --report x.txt" is still refused for its format.
  if (!Options.Help && !Options.Version && Options.Folders.size() != 0 &&
      Options.Folders.size() != 3)
    return "expected three folders (NEW_DIR OLD_DIR RESULT_DIR) or none, got " +
           std::to_string(Options.Folders.size());
  return {};
}

} // namespace

// Returns none with Error set when the arguments cannot be used; on success Error is left empty.
// Help and version do not cut the parsing short, so an unknown option after "--help" is still an
// error.
std::optional<TOptions> ParseOptions(const std::vector<std::string>& Args, std::string& Error) {
  TOptions options;
  // Once set by "--", each later argument is a folder, even one starting with a dash or a second
  // "--".
  bool optionsEnded = false;
  for (std::size_t i = 0; i < Args.size(); ++i) {
    // Refers into Args, which does not change, so arg still names the option after i has moved on
    // to its value.
    const std::string& arg = Args[i];
    bool tookNext = false;
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      // The following argument is handed over as a pointer, null at the end of the list, so that
      // JobsValue can tell a missing value from an empty one.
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
        // Steps over a value that stood in its own argument; otherwise the "4" of "-j 4" would be
        // read next as a folder.
        i += tookNext ? 1 : 0;
      } else if (std::string* field = ValueField(arg, options)) {
        // Its being npos marks the form with the value in the next argument. There only a leading
        // "--" counts as another option, so a value such as "-x.csv" is accepted. In the "=" form
        // any text that is not empty will do, even one starting with "--".
        const std::size_t equals = arg.find('=');
        // Nothing after the option, or another option after it, is no value.
        const bool missing = equals == std::string::npos
                                 ? i + 1 == Args.size() || Args[i + 1].starts_with("--")
                                 : equals + 1 == arg.size();
        // For "--report=" the equals sign is at 8 and the size is 9, so nothing follows it. Past
        // this check Args[++i] is known to exist.
        if (missing) {
          // Cuts the "=" off the name shown; with npos the whole argument is kept.
          Error = "option '" + arg.substr(0, equals) + "' needs a value";
          return std::nullopt;
        }
        *field = equals == std::string::npos ? Args[++i] : arg.substr(equals + 1);
      } else if (!ReadOption(arg, options)) {
        Error = "unknown option '" + arg + "'";
        return std::nullopt;
      }
    } else {
      // Also reached by a lone "-" and by an empty argument, which are too short to be options.
      // The order of arrival gives the folders their roles: new, old, result.
      options.Folders.push_back(arg);
    }
  }
  // Asked only now because a half-read line can look wrong: in "--language English
  // --source-language German" the two languages are equal until the second option is read.
  Error = Contradiction(options);
  if (!Error.empty())
    return std::nullopt;
  return options;
}

// The text is a literal that lives as long as the program, so the caller frees nothing. It repeats
// by hand what the code above decides: option names, charset names and report formats. A change
// there has to be made in the English half and in the Russian half as well.
const char* UsageText() {
  // A raw string is printed exactly as it stands, line breaks and indentation included. The text
  // starts right after the opening parenthesis so that no blank line comes first, and a closing
  // parenthesis directly followed by a double quote would end it early.
  return R"(Usage: tagcarry [OPTION...] NEW_DIR OLD_DIR RESULT_DIR
       tagcarry [OPTION...]
Carries the Russian texts of a mod's old version into its new version.

Every .xml file of NEW_DIR that also exists at the same place in OLD_DIR gets the
old Russian text of each record with the same Tag, and is written to the same
place in RESULT_DIR; every other file is copied there unchanged. NEW_DIR and
OLD_DIR are only read. RESULT_DIR must lie apart from both; it is created when
missing (its parent must exist). Without folders, tagcarry uses
"Новая версия мода", "Старая версия мода" and "Результат" in the current directory.

What is carried: a non-empty old text that differs from the new one. A language
element whose text stands in a <Text> child gets the old text there, with the
old <Gender> and <Plural>. An old text that only repeats its English text (a
placeholder) fills an empty new text but never replaces a new translation. A
single-byte old text carried into a UTF-8 file is converted to UTF-8; nothing
else is re-encoded.

Options:
  -q, --quiet              do not print the log on standard output (what could not
                           be written or read is still told on standard error)
  -j, --jobs N             work on N file pairs at a time (default: one per hardware
                           thread); the log and the result are the same for every N
      --keep-layout        write each merged file as the new file's own bytes with
                           only the carried texts replaced (indentation, line ends
                           and comments stay), instead of writing it anew
      --report FILE        write a report of every record to FILE (.html or .csv)
                           and print the record statistics on standard error; FILE
                           must lie outside NEW_DIR and OLD_DIR
      --report-charset CS  read the texts for the report as utf-8, cp1251, latin1,
                           cp1252 or cp1250 (default: UTF-8 for UTF-8 files and
                           texts, else the carried language's Windows charset)
      --source-language NAME  the element holding the text translated from
                           (default English); a record whose source text changed
                           since the old version is marked stale in the report
      --language NAME      carry the texts of the element NAME (default Russian)
      --old-charset CS     the charset of old single-byte texts carried into UTF-8
                           files: cp1250, cp1251, cp1252 or latin1 (default: told
                           from each text, Windows-1252 for Latin words, else cp1251)
      --dry-run            do everything but write: no result folder, no result
                           files; only the report is written
      --replace            put each copy in the place of a file with other bytes
                           already in the result (without it, such files are kept
                           and each is logged "Не заменён: PATH")
      --across-files       a key not in its old file is looked up in every old
                           file (a moved record, a renamed file): a key in several
                           takes the file of the same name, else the first found;
                           new files without an old one are merged too
      --keep-going         a file pair that cannot be read or written is logged,
                           its new file copied as it is, and the run goes on; it
                           exits 1 at the end with the count of failures
  -h, --help               show this help and exit
      --version            show the version and exit

The log goes to standard output. After a finished run one summary line goes to
standard error, also with -q:
  tagcarry: XML files merged: N, files copied: N, lists changed: N, time: S s
With --report, the record statistics come before it (the counts before ";" add
up to the records):
  tagcarry: N records: N carried, N same, N untranslated, N new, N without a
  Russian element; N gone from the old files, N with a changed source
An XML file without a partner in the other version is reported too: its records
as new ("no old file") or gone ("no new file"). When a run stops at a failure,
the report is still written for what was done, marked "stopped at FILE".

Report statuses: carried (the old text was put in), same (nothing to change,
or the texts differ only in spelling), kept: old was a placeholder (the old text
only repeated its English text; the new translation stayed), untranslated (the result's text is empty or equals the source text), new (the
key is not in the old file), gone (the key is only in the old file), no element
(the record has no element of the carried language).

Example:
  tagcarry --keep-layout --report report.html new-version old-version result
  tagcarry --keep-going --report report.html new-version old-version result
  tagcarry --across-files --report report.html new-version old-version result

Exit status: 0 finished, 1 a file could not be read or written (the run stopped,
or with --keep-going went on), 2 the run was refused, 64 wrong usage.

Использование: tagcarry [ПАРАМЕТР...] НОВАЯ_ПАПКА СТАРАЯ_ПАПКА ПАПКА_РЕЗУЛЬТАТА
               tagcarry [ПАРАМЕТР...]
Переносит русские тексты старой версии мода в его новую версию.

Каждый .xml-файл НОВОЙ_ПАПКИ, который есть на том же месте в СТАРОЙ_ПАПКЕ,
получает старый русский текст каждой записи с тем же Tag и записывается на то же
место в ПАПКЕ_РЕЗУЛЬТАТА; все остальные файлы копируются туда без изменений.
Новая и старая папки только читаются. Папка результата должна лежать отдельно от
них; если её нет, она создаётся (её родительская папка должна существовать).
Без папок tagcarry берёт "Новая версия мода", "Старая версия мода" и "Результат"
в текущей директории.

Что переносится: непустой старый текст, отличающийся от нового. Элемент языка,
текст которого стоит в дочернем <Text>, получает старый текст туда, вместе со
старыми <Gender> и <Plural>. Старый текст, лишь повторяющий английский
(заглушка), заполняет пустой новый текст, но не заменяет новый перевод.
Однобайтовый старый текст, переносимый в файл в UTF-8, перекодируется в UTF-8;
больше ничего не перекодируется.

Параметры:
  -q, --quiet              не выводить журнал в стандартный вывод (что не удалось
                           записать или прочитать, всё равно выводится в поток ошибок)
  -j, --jobs N             обрабатывать N пар файлов одновременно (по умолчанию — по
                           одной на аппаратный поток); журнал и результат одинаковы
                           при любом N
      --keep-layout        записать каждый объединённый файл как байты нового
                           файла, заменив только перенесённые тексты (отступы,
                           концы строк и комментарии остаются), а не заново
      --report ФАЙЛ        записать отчёт обо всех записях в ФАЙЛ (.html или .csv)
                           и вывести статистику записей в поток ошибок; ФАЙЛ
                           должен лежать вне новой и старой папок
      --report-charset КОД читать тексты для отчёта как utf-8, cp1251, latin1,
                           cp1252 или cp1250 (по умолчанию UTF-8 для файлов и
                           текстов в UTF-8, иначе кодировка Windows языка переноса)
      --source-language ИМЯ  элемент с исходным текстом (по умолчанию English);
                           запись, чей исходный текст изменился со старой версии,
                           помечается в отчёте как устаревшая (stale)
      --language ИМЯ       переносить тексты элемента ИМЯ (по умолчанию Russian)
      --old-charset КОД    кодировка однобайтовых старых текстов, переносимых в файлы
                           в UTF-8: cp1250, cp1251, cp1252 или latin1 (по умолчанию
                           по каждому тексту: Windows-1252 для латинских слов,
                           иначе cp1251)
      --dry-run            сделать всё, ничего не записывая: ни папки, ни файлов
                           результата; записывается только отчёт
      --replace            заменять копией файл результата с другим содержимым
                           (без него такой файл остаётся, и о каждом пишется
                           «Не заменён: ПУТЬ»)
      --across-files       ключ, которого нет в его старом файле, ищется во всех
                           старых файлах (перенесённая запись, переименованный
                           файл): из нескольких берётся файл с тем же именем, иначе
                           первый найденный; новые файлы без старой пары тоже
                           объединяются
      --keep-going         пара файлов, которую не удалось прочитать или записать,
                           заносится в журнал, её новый файл копируется как есть,
                           и работа продолжается; в конце код выхода 1 и число сбоев
  -h, --help               показать эту справку и выйти
      --version            показать версию и выйти

Журнал выводится в стандартный вывод. После законченной работы в стандартный поток
ошибок выводится одна итоговая строка, также и с -q:
  tagcarry: XML files merged: N, files copied: N, lists changed: N, time: S s
(XML-файлов записано, других файлов скопировано, записей изменено, время в секундах).
С --report перед ней выводится статистика записей (см. выше). Xml-файл без пары в
другой версии тоже попадает в отчёт: его записи как new ("no old file") или gone
("no new file"). Если работа прервана сбоем, отчёт всё равно записывается для
сделанного и помечается "stopped at ФАЙЛ".

Состояния в отчёте: carried (старый текст перенесён), same (менять нечего или
тексты различаются лишь написанием), kept: old was a placeholder (старый текст
лишь повторял английский; новый перевод сохранён), untranslated (текст результата пуст или совпадает с исходным), new (ключа нет в
старом файле), gone (ключ есть только в старом файле), no element (у записи нет
элемента переносимого языка).

Пример:
  tagcarry --keep-layout --report report.html новая-версия старая-версия результат
  tagcarry --keep-going --report report.html новая-версия старая-версия результат
  tagcarry --across-files --report report.html новая-версия старая-версия результат

Код выхода: 0 готово, 1 файл не удалось прочитать или записать (работа прервана
или, с --keep-going, продолжена),
2 запуск отклонён, 64 неверный вызов.
)";
}

} // namespace tagcarry
