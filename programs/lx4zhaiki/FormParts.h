#pragma once
// Small builders the discarding windows share.
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QTableWidget>

#include "ui/FileDialog.h"

namespace lx::zhaiki {

// A button with its control name.
inline QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

// An empty label with its control name.
inline QLabel* NamedLabel(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

// The save dialog of the program's outputs; empty when cancelled.
inline QString AskOutputPath(QWidget* owner) {
  ui::FileDialogOptions o;
  o.defaultExt = QStringLiteral("csv");
  o.filter = QStringLiteral("CSVファイル|*.csv|テキストファイル|*.txt");
  const ui::FileChoice c = ui::SaveFileDialog(owner, o);
  return c.ok ? c.path : QString();
}

// A read-only grid of whole-row selection with its headings.
inline QTableWidget* NamedGrid(const char* name, const QStringList& headings, QWidget* parent) {
  auto* g = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  g->setObjectName(QLatin1String(name));
  g->setHorizontalHeaderLabels(headings);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  return g;
}

inline void SetCell(QTableWidget* g, int row, int column, const QString& text) {
  g->setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace lx::zhaiki
