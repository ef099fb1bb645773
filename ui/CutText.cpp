#include "ui/CutText.h"

#include <QAbstractItemModel>
#include <QAbstractItemDelegate>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionTab>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>

#include "ui/PanelSlide.h"

namespace lx::ui {

QString ControlName(const QObject* o) {
  return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

namespace {

// Qt's own dialogs (file, colour, font, print) and the parts Qt names itself are left to Qt.
bool QtsOwn(const QWidget& window, const QWidget* w) {
  static const char* const dialogs[] = {"QFileDialog", "QColorDialog", "QFontDialog", "QPrintDialog",
                                        "QPageSetupDialog", "QPrintPreviewDialog", "QAbstractPrintDialog"};
  for (const char* d : dialogs)
    if (window.inherits(d)) return true;
  // The pages of a page control and the views of scroll areas hold the form's own controls.
  static const QStringList holders = {QStringLiteral("qt_tabwidget_tabbar"), QStringLiteral("qt_tabwidget_stackedwidget"),
                                      QStringLiteral("qt_scrollarea_viewport")};
  for (const QWidget* p = w; p && p != &window; p = p->parentWidget())
    if (p->objectName().startsWith(QLatin1String("qt_")) && !holders.contains(p->objectName())) return true;
  return false;
}

// A control in a panel that is sliding open or shut: not yet at the size a person reads it at.
bool InASlidingPanel(const QWidget* w, const QWidget& window) {
  for (const QWidget* p = w; p && p != &window; p = p->parentWidget())
    if (p->property(kSlidingProperty).toBool()) return true;
  return false;
}

}  // namespace

QStringList CutLabels(const QWidget& window) {
  QStringList out;
  for (const QLabel* l : window.findChildren<QLabel*>()) {
    if (l->window() != &window || !l->isVisible() || l->text().trimmed().isEmpty() || !l->pixmap().isNull() || l->movie() ||
        InASlidingPanel(l, window) || QtsOwn(window, l))
      continue;
    const int m = l->margin();
    const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
    // What the label shows of itself: the panels and the window around it may cut it off.
    // In a scroll area the label's own room counts: the view shows a part of what it holds by design.
    bool scrolled = false;
    for (const QWidget* p = l->parentWidget(); p && p != &window && !scrolled; p = p->parentWidget())
      scrolled = qobject_cast<const QAbstractScrollArea*>(p) != nullptr;
    // What lies over it does not count (a panel floating over it by design).
    QRect clip = l->rect();
    for (const QWidget* p = l->parentWidget(); p && !scrolled; p = p->parentWidget()) {
      clip &= QRect(l->mapFrom(p, QPoint(0, 0)), p->size());
      if (p == &window) break;
    }
    const QRect shown = scrolled ? room : room & clip;
    // Nothing of it shown (under another control whole): not cut.
    if (shown.isEmpty()) continue;
    QSize needed;
    // A value of free length marked so fills its room at most: only its panels cutting the label off cut it.
    const bool freeLength = l->property(kFreeLengthProperty).toBool();
    const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (freeLength) {
      needed = room.size();
    } else if (rich) {
      QTextDocument doc;
      doc.setDefaultFont(l->font());
      doc.setDocumentMargin(0);
      doc.setHtml(l->text());
      if (l->wordWrap()) doc.setTextWidth(room.width());
      needed = QSize(int(doc.idealWidth() + 0.99), int(doc.size().height() + 0.99));
      if (l->wordWrap()) needed.setWidth(std::min(needed.width(), room.width()));
    } else {
      // A label shows "&E" as an underlined "E".
      const int flags = (l->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextExpandTabs | Qt::TextShowMnemonic;
      const QRect bounds(0, 0, l->wordWrap() ? room.width() : 1 << 20, 1 << 20);
      needed = l->fontMetrics().boundingRect(bounds, flags, l->text()).size();
    }
    if (needed.width() <= shown.width() && needed.height() <= shown.height()) continue;
    const QString name = ControlName(l);
    QString text = l->text();
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    out << name + QLatin1Char('\t') + text + QLatin1Char('\t') +
               QStringLiteral("%1x%2 in %3x%4").arg(needed.width()).arg(needed.height()).arg(shown.width()).arg(shown.height());
  }
  return out;
}

namespace {

// The room QLineEdit leaves on each side of its text inside its contents rectangle.
constexpr int kSideMargin = 2;

// Where `e` draws its text when it has the size `size`: inside its frame, margins and text margins.
QRect EditTextRoom(const QLineEdit& e, const QSize& size) {
  QStyleOptionFrame option;
  option.initFrom(&e);
  option.rect = QRect(QPoint(0, 0), size);
  option.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &e) : 0;
  const QMargins m = e.textMargins();
  return e.style()->subElementRect(QStyle::SE_LineEditContents, &option, &e)
      .adjusted(m.left() + kSideMargin, m.top(), -m.right() - kSideMargin, -m.bottom());
}

}  // namespace

int LineEditWidthFor(const QLineEdit& e, const QString& sample) {
  const QSize probe(1000, e.height());
  return e.fontMetrics().horizontalAdvance(sample) + probe.width() - EditTextRoom(e, probe).width();
}

namespace {

// Sizes its field again whenever the field's font changes.
class WidthKeeper : public QObject {
 public:
  WidthKeeper(QLineEdit* e, QString sample, bool fixed) : QObject(e), edit_(e), sample_(std::move(sample)), fixed_(fixed) {
    e->installEventFilter(this);
    Apply();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edit_ && event->type() == QEvent::FontChange) Apply();
    return false;
  }

 private:
  void Apply() {
    const int w = LineEditWidthFor(*edit_, sample_);
    if (fixed_) edit_->setFixedWidth(w);
    else edit_->setMinimumWidth(w);
  }
  QLineEdit* edit_;
  QString sample_;
  bool fixed_;
};

}  // namespace

void KeepWidthFor(QLineEdit* e, const QString& sample, bool fixed) { new WidthKeeper(e, sample, fixed); }

QStringList CutLineEdits(const QWidget& window) {
  QStringList out;
  for (const QLineEdit* e : window.findChildren<QLineEdit*>()) {
    if (e->window() != &window || !e->isVisible() || QtsOwn(window, e)) continue;
    // What its panels and its window leave of the field, in the field's own coordinates.
    QRect shown = e->rect();
    bool ownedView = false;
    for (const QWidget* p = e->parentWidget(); p && !ownedView; p = p->parentWidget()) {
      ownedView = qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
                  qobject_cast<const QAbstractSpinBox*>(p) || p->property(kSlidingProperty).toBool();
      shown &= QRect(e->mapFrom(p, QPoint(0, 0)), p->size());
      if (p == &window) break;
    }
    if (ownedView) continue;
    const QRect room = EditTextRoom(*e, e->size());
    const QString text = e->text().isEmpty() ? e->placeholderText() : e->displayText();
    const QSize needed(e->fontMetrics().horizontalAdvance(text), e->fontMetrics().height());
    // A field without a text (one kept for the focus alone, however small) shows nothing to cut, nor one
    // marked as showing a value of free length.
    const bool textCut = !text.isEmpty() && !e->property(kFreeLengthProperty).toBool() && (needed.width() > room.width() || needed.height() > room.height());
    if (!textCut && shown == e->rect()) continue;
    QString shownText = text;
    shownText.replace(QLatin1Char('\t'), QLatin1Char(' '));
    out << ControlName(e) + QLatin1Char('\t') + shownText + QLatin1Char('\t') +
               (textCut ? QStringLiteral("%1x%2 in %3x%4").arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height())
                        : QStringLiteral("frame %1x%2 shown %3x%4")
                              .arg(e->width()).arg(e->height()).arg(std::max(shown.width(), 0)).arg(std::max(shown.height(), 0)));
  }
  return out;
}

void MarkFreeLength(QWidget* control) { control->setProperty(kFreeLengthProperty, true); }

void MarkFreeLength(QWidget* grid, int column) {
  QVariantList columns = grid->property(kFreeLengthColumnsProperty).toList();
  columns << column;
  grid->setProperty(kFreeLengthColumnsProperty, columns);
}

namespace {

QString OneLine(QString text) {
  return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString CutLine(const QString& name, const QString& text, const QSize& needed, const QSize& room) {
  return name + QLatin1Char('\t') + OneLine(text) + QLatin1Char('\t') +
         QStringLiteral("%1x%2 in %3x%4").arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
}

// The room an icon takes before a text: the icon and the style's spacing after it.
int IconRoom(const QIcon& icon, const QSize& iconSize) { return icon.isNull() ? 0 : iconSize.width() + 4; }

// A text that needs more room than it has; `needed` is its size.
bool Exceeds(const QSize& needed, const QRect& room) { return needed.width() > room.width() || needed.height() > room.height(); }

// The text an edit field inside a combo box or a spin box shows against its text room.
void EditFieldCut(const QString& name, const QLineEdit* e, QStringList& out) {
  if (!e || !e->isVisible()) return;
  const QString text = e->displayText();
  if (text.isEmpty()) return;
  const QRect room = EditTextRoom(*e, e->size());
  const QSize needed(e->fontMetrics().horizontalAdvance(text), e->fontMetrics().height());
  if (Exceeds(needed, room)) out << CutLine(name, text, needed, room.size());
}

void ButtonCut(const QAbstractButton* b, QStringList& out) {
  const QString text = b->text();
  if (text.isEmpty()) return;
  QStyleOptionButton option;
  option.initFrom(b);
  option.text = text;
  option.icon = b->icon();
  option.iconSize = b->iconSize();
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(b)) element = QStyle::SE_CheckBoxContents;
  else if (qobject_cast<const QRadioButton*>(b)) element = QStyle::SE_RadioButtonContents;
  else if (const auto* p = qobject_cast<const QPushButton*>(b)) {
    if (p->isFlat()) option.features |= QStyleOptionButton::Flat;
    if (p->menu()) option.features |= QStyleOptionButton::HasMenu;
    if (p->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    if (p->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  } else {
    return;  // tool buttons show icons; their texts are hints
  }
  // A flat button draws no frame: its text may use the whole button.
  const bool flat = (option.features & QStyleOptionButton::Flat) != 0;
  QRect room = flat ? b->rect() : b->style()->subElementRect(element, &option, b);
  if (option.features & QStyleOptionButton::HasMenu)
    room.setWidth(room.width() - b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, b));
  QSize needed = b->fontMetrics().size(Qt::TextShowMnemonic, text);
  needed.rwidth() += IconRoom(option.icon, option.iconSize);
  if (Exceeds(needed, room)) out << CutLine(ControlName(b), QString(text).remove(QLatin1Char('&')), needed, room.size());
}

void ComboCut(const QComboBox* c, QStringList& out) {
  if (c->isEditable()) {
    EditFieldCut(ControlName(c), c->lineEdit(), out);
    return;
  }
  const QString text = c->currentText();
  if (text.isEmpty()) return;
  QStyleOptionComboBox option;
  option.initFrom(c);
  option.editable = false;
  option.frame = c->hasFrame();
  option.currentText = text;
  option.currentIcon = c->itemIcon(c->currentIndex());
  option.iconSize = c->iconSize();
  option.subControls = QStyle::SC_All;
  // The style draws the text a pixel in from each side of the edit field, clipped to it: what is drawn of the
  // text (not the blank after a full-width bracket) must lie inside.
  const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
  QSize needed(c->fontMetrics().boundingRect(text).width() + 2, c->fontMetrics().height());
  needed.rwidth() += IconRoom(option.currentIcon, option.iconSize);
  if (Exceeds(needed, field)) out << CutLine(ControlName(c), text, needed, field.size());
}

void TabsCut(const QTabBar* bar, QStringList& out) {
  // A page control's bar is named after the page control.
  const bool pages = bar->parentWidget() && bar->objectName() == QLatin1String("qt_tabwidget_tabbar");
  const QString owner = pages ? ControlName(bar->parentWidget()) : ControlName(bar);
  for (int i = 0; i < bar->count(); ++i) {
    if (!bar->isTabVisible(i)) continue;
    const QString text = bar->tabText(i);
    if (text.isEmpty()) continue;
    QStyleOptionTab option;
    option.initFrom(bar);
    option.rect = bar->tabRect(i);
    option.text = text;
    option.icon = bar->tabIcon(i);
    option.iconSize = bar->iconSize();
    option.shape = bar->shape();
    option.documentMode = bar->documentMode();
    if (const QWidget* left = bar->tabButton(i, QTabBar::LeftSide)) option.leftButtonSize = left->size();
    if (const QWidget* right = bar->tabButton(i, QTabBar::RightSide)) option.rightButtonSize = right->size();
    // The caption's room is the tab less the style's padding on each side (and its icon and buttons).
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar);
    const bool across = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth ||
                        bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
    const int length = across ? option.rect.width() : option.rect.height();
    const QSize room(length - padding - IconRoom(option.icon, option.iconSize) - option.leftButtonSize.width() -
                         option.rightButtonSize.width(),
                     across ? option.rect.height() : option.rect.width());
    const QSize needed = bar->fontMetrics().size(Qt::TextShowMnemonic, text);
    if (needed.width() > room.width())
      out << CutLine(owner + QLatin1Char(':') + QString::number(i), QString(text).remove(QLatin1Char('&')), needed, room);
  }
}

void GroupBoxCut(const QGroupBox* box, QStringList& out) {
  if (box->title().isEmpty()) return;
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.lineWidth = 1;
  option.midLineWidth = 0;
  option.textAlignment = box->alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (box->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
  if (box->isFlat()) option.features |= QStyleOptionFrame::Flat;
  const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  if (box->rect().contains(label)) return;
  out << CutLine(ControlName(box), QString(box->title()).remove(QLatin1Char('&')), label.size(), (label & box->rect()).size());
}

QString HeadingText(const QHeaderView& header, int section) {
  return header.model() ? header.model()->headerData(section, header.orientation(), Qt::DisplayRole).toString() : QString();
}

// The room Qt elides a heading to when its section is `size` long.
QRect HeadingRoom(const QHeaderView& header, int section, int size) {
  QStyleOptionHeader option;
  option.initFrom(&header);
  option.orientation = header.orientation();
  option.section = section;
  option.text = HeadingText(header, section);
  option.textAlignment = header.defaultAlignment();
  option.rect = header.orientation() == Qt::Horizontal ? QRect(0, 0, size, header.height()) : QRect(0, 0, header.width(), size);
  if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
    option.sortIndicator = header.sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                              : QStyleOptionHeader::SortUp;
  return header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
}

void HeaderCut(const QHeaderView* header, QStringList& out) {
  const QWidget* view = header->parentWidget();
  const QString grid = view ? ControlName(view) : ControlName(header);
  for (int i = 0; i < header->count(); ++i) {
    if (header->isSectionHidden(i) || header->sectionSize(i) <= 0) continue;
    const QString text = HeadingText(*header, i);
    if (text.isEmpty()) continue;
    const QRect room = HeadingRoom(*header, i, header->sectionSize(i));
    const QSize needed = header->fontMetrics().size(Qt::TextShowMnemonic, text);
    if (needed.width() > room.width())
      out << CutLine(grid + QStringLiteral(":heading ") + QString::number(i), text, needed, room.size());
  }
}

}  // namespace

QStringList CutControls(const QWidget& window) {
  QStringList out;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisible() || w->property(kFreeLengthProperty).toBool() || QtsOwn(window, w) ||
        InASlidingPanel(w, window))
      continue;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) ButtonCut(b, out);
    else if (const auto* c = qobject_cast<const QComboBox*>(w)) ComboCut(c, out);
    else if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) EditFieldCut(ControlName(s), s->findChild<QLineEdit*>(), out);
    else if (const auto* t = qobject_cast<const QTabBar*>(w)) TabsCut(t, out);
    else if (const auto* g = qobject_cast<const QGroupBox*>(w)) GroupBoxCut(g, out);
    else if (const auto* h = qobject_cast<const QHeaderView*>(w)) HeaderCut(h, out);
  }
  return out;
}

namespace {

// The option a view paints its cells with, before its delegate adds each cell's own data.
QStyleOptionViewItem CellOption(const QAbstractItemView& view, bool wrap) {
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.state &= ~QStyle::State_MouseOver;
  option.font = view.font();
  option.fontMetrics = view.fontMetrics();
  option.widget = &view;
  option.textElideMode = view.textElideMode();
  option.showDecorationSelected = view.style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, &view);
  const int icon = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
  option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(icon, icon);
  option.decorationPosition = QStyleOptionViewItem::Left;
  option.decorationAlignment = Qt::AlignCenter;
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  option.locale = view.locale();
  option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
  if (wrap) option.features |= QStyleOptionViewItem::WrapText;
  return option;
}

// The text a cell shows: as the delegate words its value.
QString CellText(const QAbstractItemView& view, const QModelIndex& index) {
  const QVariant value = index.data(Qt::DisplayRole);
  if (const auto* styled = qobject_cast<const QStyledItemDelegate*>(view.itemDelegateForIndex(index)))
    return styled->displayText(value, view.locale());
  return value.toString();
}

struct CellCut {
  QString text;
  QSize needed, room;
};

// The room a cell has and what its text needs there: on one line, or (where the grid wraps its texts) on
// as many lines as its height holds. Empty `needed` when the text is shown whole.
CellCut MeasureCell(const QAbstractItemView& view, bool wrap, const QModelIndex& index, const QRect& cell) {
  QAbstractItemDelegate* delegate = view.itemDelegateForIndex(index);
  QStyleOptionViewItem option = CellOption(view, false);
  option.rect = cell;
  const QSize line = delegate->sizeHint(option, index);
  if (line.width() <= cell.width()) return {};
  if (wrap) {
    QStyleOptionViewItem wrapped = CellOption(view, true);
    wrapped.rect = cell;
    const QSize lines = delegate->sizeHint(wrapped, index);
    if (lines.width() <= cell.width() && lines.height() <= cell.height()) return {};
  }
  return {CellText(view, index), line, cell.size()};
}

// The cells of one grid's rows in view, one finding per column.
void GridCellsCut(const QAbstractItemView& view, QStringList& out) {
  const QAbstractItemModel* model = view.model();
  const auto* table = qobject_cast<const QTableView*>(&view);
  const auto* tree = qobject_cast<const QTreeView*>(&view);
  if (!model || (!table && !tree)) return;
  const QHeaderView* header = table ? table->horizontalHeader() : tree->header();
  const bool wrap = table ? table->wordWrap() : tree->wordWrap();
  // The rows in view: a table's from its top row down, a tree's as they stand one below the other.
  QList<QModelIndex> rows;
  const int bottom = view.viewport()->height();
  if (table) {
    const int first = table->rowAt(0);
    for (int r = std::max(first, 0); first >= 0 && r < model->rowCount(view.rootIndex()); ++r) {
      if (table->isRowHidden(r)) continue;
      if (table->rowViewportPosition(r) >= bottom) break;
      rows << model->index(r, 0, view.rootIndex());
    }
  } else {
    // A point of the first column right of any indentation.
    const int first = header->logicalIndex(0);
    const QPoint top(header->sectionViewportPosition(first) + header->sectionSize(first) - 1, 1);
    for (QModelIndex i = tree->indexAt(top); i.isValid() && tree->visualRect(i).top() < bottom; i = tree->indexBelow(i))
      rows << i.siblingAtColumn(0);
  }
  const QVariantList freeColumns = view.property(kFreeLengthColumnsProperty).toList();
  QMap<int, CellCut> widest;
  for (const QModelIndex& row : rows) {
    for (int c = 0; c < header->count(); ++c) {
      if (header->isSectionHidden(c) || header->sectionSize(c) <= 0 || freeColumns.contains(c)) continue;
      const QModelIndex index = row.siblingAtColumn(c);
      if (!index.isValid() || CellText(view, index).isEmpty()) continue;
      const QRect cell = view.visualRect(index);
      // A cell under another's span is not painted.
      if (cell.isEmpty() || (table && (cell.left() != table->columnViewportPosition(c) || cell.top() != table->rowViewportPosition(row.row()))))
        continue;
      const CellCut cut = MeasureCell(view, wrap, index, cell);
      if (cut.needed.isEmpty()) continue;
      CellCut& w = widest[c];
      if (cut.needed.width() > w.needed.width()) w = cut;
    }
  }
  for (auto it = widest.cbegin(); it != widest.cend(); ++it)
    out << CutLine(ControlName(&view) + QStringLiteral(":column ") + QString::number(it.key()), it->text, it->needed, it->room);
}

}  // namespace

QStringList CutCells(const QWidget& window) {
  QStringList out;
  for (const QAbstractItemView* v : window.findChildren<QAbstractItemView*>()) {
    if (v->window() != &window || !v->isVisible() || v->property(kFreeLengthProperty).toBool() || QtsOwn(window, v) ||
        InASlidingPanel(v, window))
      continue;
    GridCellsCut(*v, out);
  }
  return out;
}

}  // namespace lx::ui
