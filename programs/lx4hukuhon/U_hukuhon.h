#pragma once
// The duplicate-copy group editor ("LXBASEV4・複本管理"): the group list, a group's base data and copy list,
// the edit box of one copy, the group's lend, reservation and hold choices, the reservation check, and the
// three panels that show the files.
#include <QMainWindow>

#include "C_hukuhon.h"
#include "HukuhonView.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace lx::frame {
class ProgramFrame;
}

namespace lx::hukuhon {

class TMainForm : public QMainWindow {
 public:
  explicit TMainForm(CHukuhon& program, QWidget* parent = nullptr);
  QListWidget* LBhukufile = nullptr;
  QLabel* Lhukunum = nullptr;
  QLineEdit *Eisbn = nullptr, *Ezenkoku = nullptr, *Etitle = nullptr, *Ebunrui = nullptr;
  QPushButton* Bsavekiso = nullptr;
  QLabel* Lkisoshow = nullptr;
  QComboBox *CBkasidasi = nullptr, *CByoyaku = nullptr, *CBhikiate = nullptr;
  QPushButton* Bchyoyaku = nullptr;
  QTableWidget* SGhukuhon = nullptr;
  QPushButton* Bsavehuku = nullptr;
  QFrame* Pedit = nullptr;
  QLineEdit *Ehukunum = nullptr, *Eznum = nullptr, *Ezfn = nullptr, *Ezdn = nullptr;
  QComboBox *CBhstate = nullptr, *CBhkasi = nullptr, *CBhhikiate = nullptr;
  QPushButton *Bhanei = nullptr, *Bdelhuku = nullptr, *Beditcan = nullptr;
  QFrame *Pkiso = nullptr, *Phuku = nullptr, *Pyoyaku = nullptr;
  QLabel *Lkisofnm = nullptr, *Lhukufnm = nullptr, *Lyoyakufnm = nullptr;
  QPlainTextEdit *Mkiso = nullptr, *Mhuku = nullptr, *Myoyaku = nullptr;
  QLabel* Lhaitaexp = nullptr;
  QLabel* Lidhttp = nullptr;

  int ListFiles();
  void ClearHukuhonView();
  void LBhukufileClick();
  void SGhukuhonClick(int row);
  void BhaneiClick();
  void BdelhukuClick();
  void BeditcanClick();
  void BsavehukuClick();
  void BsavekisoClick();
  void BchyoyakuClick();
  void GroupChoiceClick();
  int group() const { return group_; }
  // The grid as a view (the head choices and the rows).
  GroupView CurrentView() const;

 private:
  void FormCreate();
  void ShowRows(const QList<CopyRow>& rows);
  void EndEdit();
  // Shows a file panel above the rest (`show`), or shows it when hidden and hides it when shown.
  void ToggleFilePanel(QWidget* panel, bool show = false);
  CHukuhon& program_;
  frame::ProgramFrame* frame_ = nullptr;
  int group_ = 0;
  GroupView loaded_;
  QStringList baseLoaded_;
  int row_ = -1;
  QList<CopyRow> rows_;  // what the grid shows
};

}  // namespace lx::hukuhon
