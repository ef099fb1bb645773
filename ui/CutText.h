#pragma once
// Texts a person cannot read whole: a shown label whose text needs more room than the label has (wider than
// it, or more lines than it is high), also where a panel or window around it, or a control over it, cuts the
// label off; in a scroll area only the label's own room counts (the view shows a part of what it holds). A label
// of which nothing is shown is not cut.
#include <QStringList>

class QWidget;

namespace lx::ui {

// One line per such label of `window` (the labels of windows of their own left out), tab-separated: the label's
// object name (its class when it has none), its text (line breaks as blanks) and "<needed width>x<height> in
// <shown width>x<height>". Empty when every label's text is shown whole.
QStringList CutLabels(const QWidget& window);

}  // namespace lx::ui
