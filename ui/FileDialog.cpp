/*
 * Answers the open, save and folder dialogs, either by showing Qt's file dialog or from a line of
 * the test script. The public calls differ just in the kind and options they hand to one common
 * routine. That routine fixes the start folder, takes the scripted line, and then shows the
 * dialog, cancels, or turns the line into a path. Whichever branch ran, it goes on to restore the
 * current folder, record and log the outcome, and tell the window's form events that the dialog
 * has ended.
 */
#include "ui/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/Paths.h"
#include "ui/FormEvents.h"
#include "ui/Script.h"

namespace lx::ui {
namespace {

using Kind = DialogKind;

QString NativeFolder(const QString& folder) {
  if (folder.isEmpty()) return QDir::currentPath();
  return QDir::cleanPath(lx::platform::MapPath(folder));
}

// Judged by the text alone, so that a suite path such as "C:\LX4TMP" counts as absolute on
// platforms where Qt would call it relative. The size test guards path[1] for one-letter names.
bool LooksAbsolute(const QString& path) {
  return path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')) ||
         (path.size() >= 2 && path[1] == QLatin1Char(':'));
}

QStringList PatternsOf(const QString& filter, int index) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  // Descriptions sit at even places and patterns at odd ones: index 1 reads parts[1], index 2
  // reads parts[3]. Index 0 gives -1 and an empty filter has one part, so both return no patterns.
  const int at = 2 * (index - 1) + 1;
  if (at <= 0 || at >= parts.size()) return {};
  return parts[at].split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// The filter a chosen file belongs to: the first whose patterns match its name, else `fallback`.
int FilterIndexOf(const QString& filter, const QString& path, int fallback) {
  // An unpaired description at the end is not counted: 5 parts give 2 filters.
  const int count = static_cast<int>(filter.split(QLatin1Char('|')).size() / 2);
  const QString name = QFileInfo(path).fileName();
  for (int i = 1; i <= count; ++i) {
    for (const QString& p : PatternsOf(filter, i)) {
      // The converted wildcard must match the whole name: "*.csv" takes "A.CSV" but not
      // "a.csv.bak".
      const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p.trimmed()),
                                  QRegularExpression::CaseInsensitiveOption);
      if (re.match(name).hasMatch()) return i;
    }
  }
  return fallback;
}

QString WithDefaultExt(const QString& path, const QString& ext) {
  // Whatever follows the last dot counts as an extension, so "report.v2" stays as it is, while
  // "report" becomes "report.csv" for both "csv" and ".csv".
  if (ext.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
  QString e = ext;
  if (e.startsWith(QLatin1Char('.'))) e.remove(0, 1);
  return path + QLatin1Char('.') + e;
}

FileChoice ShowToUser(QWidget* window, Kind kind, const FileDialogOptions& options, const QString& folder) {
  QFileDialog dialog(window, options.title, folder);
  // Without this mark FormEvents would take the dialog for another form and fire Activate when it
  // closes.
  dialog.setProperty(kBoxProperty, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const QStringList filters = QtNameFilters(options.filter);
  if (kind == Kind::Folder) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    if (!filters.isEmpty()) {
      dialog.setNameFilters(filters);
      // Filter indexes start at 1, the list at 0; an index outside the list selects the first
      // filter.
      dialog.selectNameFilter(filters.value(options.filterIndex - 1, filters.first()));
    }
    QString ext = options.defaultExt;
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    if (kind == Kind::Save) {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.overwritePrompt);
    } else {
      dialog.setFileMode(options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!options.fileName.isEmpty()) dialog.selectFile(options.fileName);
  }
  FileChoice choice;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return choice;
  choice.ok = true;
  choice.path = QDir::toNativeSeparators(dialog.selectedFiles().first());
  // Found by its text, so of two equal filters the first one's index is reported. A folder dialog
  // has no filters here and keeps the index from the options.
  const int at = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  choice.filterIndex = at >= 0 ? at + 1 : options.filterIndex;
  return choice;
}

FileChoice Run(QWidget* owner, Kind kind, const FileDialogOptions& options) {
  QWidget* window = owner ? owner->window() : QApplication::activeWindow();
  const QString folder = NativeFolder(options.initialDir);
  // Remembered before anything is shown, for the comparison after the dialog that puts the folder
  // back if it has changed.
  const QString currentFolder = QDir::currentPath();

  FileChoice choice;
  choice.filterIndex = options.filterIndex;
  bool byDefault = false;
  // Three cases follow: the user answers, no line was left (cancelled, and logged as a default),
  // or the line itself is the answer. A line that parses as Cancel leaves `choice` not ok.
  const ScriptedLine scripted = TakeScriptedLine();
  if (scripted.source == AnswerSource::User) {
    choice = ShowToUser(window, kind, options, folder);
  } else if (!scripted.taken) {
    byDefault = true;
  } else if (ParseAnswer(scripted.line) != Answer::Cancel) {
    QString path = scripted.line;
    // With start folder "/data" and default extension "csv", the line "a" becomes "/data/a" here
    // and "/data/a.csv" below. mustExist and overwritePrompt play no part for a scripted path.
    if (!LooksAbsolute(path)) path = QDir(folder).filePath(path);
    path = QDir::cleanPath(lx::platform::MapPath(path));
    if (kind != Kind::Folder) path = WithDefaultExt(path, options.defaultExt);
    choice.ok = true;
    choice.path = path;
    // No filter list was on screen, so the index is worked out from the name, after the extension
    // was added.
    if (kind != Kind::Folder) choice.filterIndex = FilterIndexOf(options.filter, path, options.filterIndex);
  }
  if (QDir::currentPath() != currentFolder) QDir::setCurrent(currentFolder);

  static const char* const kTags[] = {"[open] ", "[save] ", "[folder] "};
  // The kind's numeric value picks the tag, so the table has to keep the order of DialogKind.
  const QString shown = QString::fromLatin1(kTags[static_cast<int>(kind)]) +
                        (options.fileName.isEmpty() ? folder : QDir(folder).filePath(options.fileName));
  if (TestScript* script = TestScript::Current()) {
    script->Record(
        ShownDialog{kind, options.title, options.filter, folder, options.fileName, choice.ok ? choice.path : QString()});
  }
  LogShown(options.title, shown, choice.ok ? choice.path : QStringLiteral("Cancel"), byDefault);
  if (FormEvents* events = FormEvents::Of(window)) events->AfterModal(false);
  return choice;
}

}  // namespace

QStringList QtNameFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split(QLatin1Char('|'));
  // One entry per pair, in the given order, so filter index n is entry n - 1; ShowToUser relies on
  // this in both directions. "A|*.x; *.y" gives "A (*.x *.y)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList trimmed;
    for (const QString& p : patterns) trimmed << p.trimmed();
    out << parts[i] + QStringLiteral(" (") + trimmed.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out;
}

FileChoice OpenFileDialog(QWidget* owner, const FileDialogOptions& options) { return Run(owner, Kind::Open, options); }

FileChoice SaveFileDialog(QWidget* owner, const FileDialogOptions& options) { return Run(owner, Kind::Save, options); }

FileChoice ChooseFolder(QWidget* owner, const QString& title, const QString& startFolder) {
  FileDialogOptions options;
  options.title = title;
  options.initialDir = startFolder;
  return Run(owner, Kind::Folder, options);
}

}  // namespace lx::ui
