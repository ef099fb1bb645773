#pragma once
// The checkable lists of both counters' desk pages: the lines are the desk's (its loan list or its batch), the
// checks are the librarian's marks for removing lines.
#include <QListWidget>
#include <QStringList>

namespace lx::counterwindow {

// A list of single selection whose items are made checkable by ShowDeskLines.
QListWidget* CheckList(QWidget* parent);

// Shows the desk's lines; a line that is still there keeps its check.
void ShowDeskLines(QListWidget* list, const QStringList& lines);

// Removes the checked lines from the desk's list (or batch), from the last to the first.
template <typename Lines>
void RemoveCheckedLines(QListWidget* list, Lines& lines) {
  for (int i = list->count() - 1; i >= 0; --i)
    if (list->item(i)->checkState() == Qt::Checked && i < lines.size()) lines.removeAt(i);
}

}  // namespace lx::counterwindow
