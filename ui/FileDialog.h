#pragma once
// File open, file save and folder dialogs.
//
// Filters are written as the programs write them: pairs of a description and its patterns, separated by
// "|" ("CSVファイル|*.csv|テキストファイル|*.txt"; several patterns of one description by ";": "*.jpg;*.bmp").
// Filter indexes count from 1. Start folders may be suite paths ("C:\LX4TMP") or native paths; the chosen
// path is native. The dialogs never change the process's current folder.
//
// Every dialog is scriptable like a message box (Script.h): the scripted line is the chosen path (a name
// without a folder lies in the start folder) or "Cancel"; when no line is left the dialog is cancelled.
#include <QString>
#include <QStringList>

#include "ui/Script.h"

class QWidget;

namespace lx::ui {

struct FileDialogOptions {
  QString title;
  QString filter;          // "CSVファイル|*.csv|テキストファイル|*.txt"; empty: every file
  int filterIndex = 1;     // the filter selected at first, from 1
  QString defaultExt;      // "csv": added to a chosen name that has no extension
  QString fileName;        // proposed name
  QString initialDir;      // start folder; empty: the current folder
  bool mustExist = true;   // open: only an existing file can be chosen (false: an open dialog that chooses
                           // where to save, so a new name may be typed)
  bool overwritePrompt = true;  // save: ask before a chosen existing file is replaced
};

struct FileChoice {
  bool ok = false;      // false: cancelled
  QString path;         // native path of the chosen file or folder
  int filterIndex = 1;  // the filter in use when the dialog closed, from 1
};

FileChoice OpenFileDialog(QWidget* owner, const FileDialogOptions& options);
FileChoice SaveFileDialog(QWidget* owner, const FileDialogOptions& options);
// A folder: `startFolder` may be a suite path or a native path.
FileChoice ChooseFolder(QWidget* owner, const QString& title, const QString& startFolder);

// The filter in Qt's form: {"CSVファイル (*.csv)", "テキストファイル (*.txt)"}.
QStringList QtNameFilters(const QString& filter);

}  // namespace lx::ui
