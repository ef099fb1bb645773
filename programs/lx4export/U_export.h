#pragma once
// The main window of the export program: the kind of data, its items and options, the output file and the
// range of registration numbers; "次へ" opens the preview dialog (U_data.h).
#include <QMainWindow>
#include <QSize>

#include "C_export.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
}

namespace lx::exportprog {

class TDataDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CExport& program, QWidget* parent = nullptr);

  CExport& program() { return program_; }
  frame::ProgramFrame* programFrame() const { return frame_; }

  // Kind labels and their panels.
  ui::ClickLabel *L1 = nullptr, *L2 = nullptr, *L4 = nullptr, *L5 = nullptr;
  QFrame *Psyosi = nullptr, *Phat = nullptr, *Puser = nullptr, *Pkasi = nullptr;
  ui::ClickLabel *Psyosiclose = nullptr, *Lhat = nullptr, *Luser = nullptr, *Lkasi = nullptr;
  QListWidget *CLBsyosi = nullptr, *LBhat = nullptr, *LBuser = nullptr, *LBkasi = nullptr;
  ui::ClickLabel *Lselsyosiall = nullptr, *Ldelsyosiall = nullptr;
  QPushButton *Bsavekoumoku = nullptr, *Loadkoumoku = nullptr;
  QCheckBox* CBjyoseki = nullptr;
  QPushButton *Bsyosiok = nullptr, *Bhatok = nullptr, *Buserok = nullptr, *Bkasidasiok = nullptr;
  QRadioButton *RBseito = nullptr, *RBsyokuin = nullptr, *RBippan = nullptr, *RBall = nullptr;
  QCheckBox *CBkoumoku = nullptr, *CBaddtag = nullptr;
  QPushButton *Bfile = nullptr, *Bnext = nullptr, *BBterm = nullptr;
  QLineEdit* Efile = nullptr;
  QFrame* Phani = nullptr;  // the range panel
  QLineEdit *Estnum = nullptr, *Eednum = nullptr;
  QPushButton* Btodata = nullptr;
  QLabel* Lidhttp = nullptr;
  QAction* N2 = nullptr;
  TDataDialog* DataDialog = nullptr;

  // Handlers.
  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void L1Click(ui::ClickLabel* sender);
  void PanelOkClick();  // BsyosiokClick, BhatokClick, BuserokClick, BkasidasiokClick
  void PsyosicloseClick(ui::ClickLabel* sender);
  void BfileClick();
  void BnextClick();
  void BtodataClick();
  void CLBsyosiClick();
  void LselsyosiallClick();
  void LdelsyosiallClick();
  void CBaddtagClick();
  void BsavekoumokuClick();
  void LoadkoumokuClick();

  // The options as the window shows them (kind, ticks, check boxes, range, user kinds).
  ExportOptions CurrentOptions() const;
  ExportKind kind() const { return kind_; }
  QLabel* KindLabel() const;  // the chosen kind's label, nullptr for none

 private:
  void OpenPreview();
  void SetTicks(const ItemTicks& ticks);
  ItemTicks Ticks() const;
  void FillItemLists();

  CExport& program_;
  frame::ProgramFrame* frame_ = nullptr;
  ExportKind kind_ = ExportKind::None;
  bool filling_ = false;
};

}  // namespace lx::exportprog
