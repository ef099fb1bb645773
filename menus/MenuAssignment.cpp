#include "menus/MenuAssignment.h"

#include "platform/CommaText.h"

namespace lx::menus {

int ChooseAssignmentEntry(AssignmentState& state, const QString& entry, int webKind) {
  state.chosenCode = 0;
  state.chosenCaption.clear();
  const QStringList f = platform::SplitCommaText(entry);
  if (f.size() != 4 || f[0].isEmpty() || f[1].isEmpty()) return -1;
  const int code = platform::FieldInt(f[0]);
  if (code == 110 && webKind == 0) return -2;
  state.chosenCode = code;
  state.chosenCaption = f[1];
  state.releaseArmed = false;
  return 0;
}

void ToggleRelease(AssignmentState& state) {
  state.chosenCode = 0;
  state.chosenCaption.clear();
  state.releaseArmed = !state.releaseArmed;
}

ButtonClick AssignmentButtonClick(AssignmentState& state, TanmatuGrid& grid, int k, int& tag, QString& caption) {
  if (!state.modeOn) return tag > 0 ? ButtonClick::Launch : ButtonClick::Nothing;
  if (state.releaseArmed) {
    caption.clear();
    tag = 0;
    state.releaseArmed = false;
    grid.At(k, 0).clear();
    grid.At(k, 1).clear();
    return ButtonClick::Freed;
  }
  if (state.chosenCode > 0) {
    caption = state.chosenCaption;
    tag = state.chosenCode;
    grid.At(k, 0) = QString::number(k);
    grid.At(k, 1) = QString::number(state.chosenCode);
    state.chosenCode = 0;
    state.chosenCaption.clear();
    return ButtonClick::Bound;
  }
  return ButtonClick::Nothing;
}

void ApplyDefaultAssignment(TanmatuGrid& grid) {
  for (int k = 1; k <= 12; ++k) {
    grid.At(k, 0) = QString::number(k);
    grid.At(k, 1) = QString::number(kDefaultAssignment[static_cast<size_t>(k - 1)]);
  }
}

}  // namespace lx::menus
