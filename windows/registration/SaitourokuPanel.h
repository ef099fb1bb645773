#pragma once
// The panel of the materials to register again (再登録.lxi) in the registration windows: the list, "再登録開始",
// "削除", "変更を保存" and "閉じる", with the list's state. Each window runs its own steps around it (what
// "再登録開始" enters, what "変更を保存" says).
#include <QFrame>

#include "frame/Session.h"
#include "store/registration/RegistrationLists.h"

class QListWidget;
class QPushButton;

namespace lx::registrationwindow {

class SaitourokuPanel : public QFrame {
  Q_OBJECT

 public:
  // `title`: a caption above the list (empty: none).
  SaitourokuPanel(QWidget* parent, const QString& title);

  QListWidget* LBsai = nullptr;
  QPushButton *BsaiOK = nullptr, *BsaiDEL = nullptr, *BsaiKOUSIN = nullptr, *Lpsaiclose = nullptr;
  store::SaitourokuListState list;

  // "再登録が必要な資料の一覧": the file read again and its lines shown, the buttons off until a line is
  // clicked. The refusal to show instead (nothing to list, or a number open), empty when the panel is shown.
  QString Open(bool numberOpen);
  // A line clicked: "再登録開始" and "削除" on.
  void LineClicked();
  // "再登録開始": the chosen line taken out of the list and the file. 1 taken (into `choice`), 0 no line
  // chosen, -1 the line is not valid (store::kSaitourokuLineInvalidText to show).
  int TakeChosenLine(frame::Session& session, store::SaitourokuChoice& choice);
  // "削除": the chosen line out of the list; "変更を保存" writes the list.
  void DeleteChosenLine();
};

}  // namespace lx::registrationwindow
