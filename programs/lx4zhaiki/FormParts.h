#pragma once
// Small builders the discarding windows share.
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QTableWidget>

#include <QDialog>
#include <QScrollBar>

#include "ui/FileDialog.h"
#include "ui/Gestures.h"
#include "ui/NamedControls.h"

namespace lx::zhaiki {

using ui::NamedButton;

// An empty label with its control name.
inline QLabel* NamedLabel(const char* name, QWidget* parent) { return ui::NamedLabel(QString(), name, parent); }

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

// The gestures of a report dialog in touch mode: check and chevron down close it; left and right move its
// grid by `columns` columns, up and down by 20 rows; the semicircles zoom the dialog about its centre, never
// below its size at creation.
inline ui::GestureArea* AttachReportGestures(QDialog* dialog, QTableWidget* grid, int columns, bool touch) {
  auto* g = new ui::GestureArea(dialog, {ui::sgiCheck, ui::sgiChevronDown, ui::sgiLeft, ui::sgiRight, ui::sgiUp,
                                         ui::sgiDown, ui::sgiSemiCircleLeft, ui::sgiSemiCircleRight});
  g->setActive(touch);
  const QSize created = dialog->size();
  QObject::connect(g, &ui::GestureArea::Gesture, dialog, [dialog, grid, columns, created](int id) {
    QScrollBar* h = grid->horizontalScrollBar();
    QScrollBar* v = grid->verticalScrollBar();
    const int columnWidth = std::max(1, grid->columnCount() ? grid->columnWidth(0) : 1);
    const int rowHeight = std::max(1, grid->verticalHeader()->defaultSectionSize());
    switch (id) {
      case ui::sgiCheck:
      case ui::sgiChevronDown: dialog->reject(); break;
      case ui::sgiLeft: h->setValue(h->value() - columns * columnWidth); break;
      case ui::sgiRight: h->setValue(h->value() + columns * columnWidth); break;
      case ui::sgiUp: v->setValue(v->value() - 20 * rowHeight); break;
      case ui::sgiDown: v->setValue(v->value() + 20 * rowHeight); break;
      case ui::sgiSemiCircleRight: ui::ZoomWindowIn(dialog); break;
      case ui::sgiSemiCircleLeft: ui::ZoomWindowOut(dialog, created); break;
      default: break;
    }
  });
  return g;
}

}  // namespace lx::zhaiki
