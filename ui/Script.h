#pragma once
// Answers for message boxes and dialogs that nobody clicks.
//
// Every box and dialog of the ui layer asks, before it shows anything, whether its answer is scripted:
//
//   1. In tests, a TestScript object (at most one at a time) holds a queue of answers and records what each
//      box and dialog showed. While one exists, nothing is ever shown: a box without a queued answer takes
//      its default button and is recorded as answered by default.
//   2. In whole-program runs, when LX_UI_ANSWERS names a file, each box or dialog takes the first line of
//      that file as its answer and removes it from the file, so a program started by another program of the
//      same run goes on with the next answer. Lines are "Yes", "No", "OK", "Cancel" (letter case aside) or,
//      for a file or folder dialog, a path (native, or a suite path such as "C:\LX4TMP\a.csv"; a relative
//      name lies in the dialog's start folder); "Show" shows the colour dialog for the input script's hand
//      (FontColourDialogs.h). Empty lines and lines starting with "#" are skipped. When no line is left (or
//      the file is missing), the box takes its default button, and the log says so.
//   3. Otherwise the box is shown to the user.
//
// When LX_UI_LOG names a file, every box and dialog appends one UTF-8 line to it (LF ended):
//
//   caption <TAB> text <TAB> answer
//
// Backslash, line breaks and tabs inside caption and text are written as "\\", "\n", "\r" and "\t". The
// answer is "Yes", "No", "OK" or "Cancel" (or the chosen path for a dialog), followed by " (default)" when
// the default button was taken because no scripted answer was left or the scripted one did not fit.
// A file dialog's text is "[open] ", "[save] " or "[folder] " followed by its start folder and proposed name.
#include <QList>
#include <QString>
#include <QStringList>

namespace lx::ui {

// The answer of a message box. None: no answer (a box that was never shown).
enum class Answer { None, OK, Cancel, Yes, No };

// The icon of a message box.
enum class BoxIcon { None, Information, Question, Warning, Error };

// The buttons of a message box.
enum class BoxButtons { OK, OKCancel, YesNo };

// The script's name of an answer ("Yes", "OK", ...) and back; ParseAnswer gives None for other text.
QString AnswerName(Answer a);
Answer ParseAnswer(const QString& text);

// What a message box showed, as a test reads it back.
struct ShownBox {
  QString caption;
  QString text;
  BoxIcon icon = BoxIcon::None;
  BoxButtons buttons = BoxButtons::OK;
  Answer answer = Answer::None;
  bool byDefault = false;  // no scripted answer was left (or it did not fit): the default button was taken
};

// What a file or folder dialog showed.
enum class DialogKind { Open, Save, Folder };
struct ShownDialog {
  DialogKind kind = DialogKind::Open;
  QString title;
  QString filter;      // as the program gave it: "CSVファイル|*.csv|テキストファイル|*.txt"
  QString folder;      // start folder, native
  QString fileName;    // proposed name
  QString answer;      // chosen native path; empty when cancelled
};

// The test script. Create one in a test before the code under test shows a box; it removes itself when it
// goes out of scope.
class TestScript {
 public:
  TestScript();
  ~TestScript();
  TestScript(const TestScript&) = delete;
  TestScript& operator=(const TestScript&) = delete;

  // Queues the answer of the next box (or of a dialog: Cancel cancels it).
  TestScript& Push(Answer a);
  // Queues the path a file or folder dialog chooses (native or suite path, or a name in the start folder).
  TestScript& PushPath(const QString& path);

  const QList<ShownBox>& boxes() const { return boxes_; }
  const QList<ShownDialog>& dialogs() const { return dialogs_; }
  // The texts of the boxes shown, in order.
  QStringList boxTexts() const;
  // Answers queued and not yet taken.
  int pending() const { return static_cast<int>(queue_.size()); }
  // Boxes that took their default button (no answer left, or one that did not fit the box).
  int unanswered() const;
  void Clear();

  // For the boxes and dialogs of this layer.
  static TestScript* Current();
  bool TakeLine(QString& line);
  void Record(const ShownBox& box) { boxes_.append(box); }
  void Record(const ShownDialog& dialog) { dialogs_.append(dialog); }

 private:
  QStringList queue_;
  QList<ShownBox> boxes_;
  QList<ShownDialog> dialogs_;
  TestScript* previous_ = nullptr;
};

// Where the answer of the next box or dialog comes from.
enum class AnswerSource { User, Test, File };
struct ScriptedLine {
  AnswerSource source = AnswerSource::User;
  bool taken = false;  // a line was taken (otherwise: none left, take the default)
  QString line;
};
// Takes the next scripted answer, if answers are scripted at all (TestScript, then LX_UI_ANSWERS).
ScriptedLine TakeScriptedLine();

// Appends one line to the LX_UI_LOG file (when set), in the form given above.
void LogShown(const QString& caption, const QString& text, const QString& answer, bool byDefault);

}  // namespace lx::ui
