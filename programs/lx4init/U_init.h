#pragma once
// The initialisation menu's main form: the map of the school's data, the warning panel and the image backup.
#include <QMainWindow>

#include "C_init.h"

class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ui {
class ClickLabel;
}

namespace lx::init {

class TKasiDialog;
class TSyosiDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(CInit& program, QWidget* parent = nullptr);
  bool started() const { return started_; }

  void FormCreate();
  void FormActivate();
  bool FormCloseQuery();
  void LimgbkupClick();
  void Label7Click();   // the new-arrivals list
  void Label21Click();  // the collection-statistics recount
  void HandOverClick(int index);

  QFrame* Pkeikoku = nullptr;
  QFrame* Pdata = nullptr;
  QLabel* Lnolock = nullptr;
  QLabel* Lidhttp = nullptr;
  ui::ClickLabel* Label7 = nullptr;
  ui::ClickLabel* Label21 = nullptr;
  ui::ClickLabel* Lsyosi = nullptr;       // opens SyosiDialog
  ui::ClickLabel* Lkasitoukei = nullptr;  // opens KasiDialog
  TKasiDialog* KasiDialog = nullptr;
  TSyosiDialog* SyosiDialog = nullptr;
  QList<ui::ClickLabel*> handOverLabels;  // in the order of their entries
  QMenu* Mhelp = nullptr;
  QFrame* Prireki = nullptr;  // "このメニューの更新情報"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CInit& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  bool closed_ = false;
};

}  // namespace lx::init
