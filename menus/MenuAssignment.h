#pragma once
// The quick-launch assignment: which program each of the twelve simple-launch buttons starts.
//
// Slot k (1..12) is terminal settings code k: row k of the grid holds the text of k and the program code; a
// freed slot has both cells empty, so that the write leaves its line out.
#include <QString>

#include <array>

#include "menus/StartMenuSettings.h"

namespace lx::menus {

inline constexpr std::array<int, 12> kDefaultAssignment = {101, 102, 103, 105, 201, 202,
                                                          203, 204, 501, 302, 301, 401};
inline const QString kWebMenuRefusal = QStringLiteral("Web運用が無効のため、このメニューを割り付けることはできません。");

struct AssignmentState {
  bool modeOn = false;       // tag of Lwarituke
  int chosenCode = 0;        // tag of Lsbkari
  QString chosenCaption;     // caption of Lsbkari
  bool releaseArmed = false; // tag of Bkaizyo
};

// Choosing an entry "number,name,latest,installed" of the assignment list: 0 chosen, -1 not a usable entry,
// -2 menu 110 while the school's web operation is off (show kWebMenuRefusal). Clears the choice first.
int ChooseAssignmentEntry(AssignmentState& state, const QString& entry, int webKind);

// "解除": clears the choice and arms or disarms the release.
void ToggleRelease(AssignmentState& state);

enum class ButtonClick { Launch, Freed, Bound, Nothing };

// A click on button k (1..12) whose tag is `tag`. In the mode it binds or frees the slot (changing `tag`,
// `caption` and the grid); outside it asks for a launch when the tag is above 0.
ButtonClick AssignmentButtonClick(AssignmentState& state, TanmatuGrid& grid, int k, int& tag, QString& caption);

// Puts the default set into slots 1..12 of the grid.
void ApplyDefaultAssignment(TanmatuGrid& grid);

}  // namespace lx::menus
