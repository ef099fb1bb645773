#pragma once
// The dictionary editor's main window TMainForm: the main page with one row per dictionary, the editing
// panel of the four word dictionaries and, in start mode 9, the review of the unadopted single kanji.
#include <QMainWindow>
#include <QStringList>

#include "C_dictionary.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QFrame;

namespace lx::frame {
class ProgramFrame;
}
namespace lx::ruigo {
class TRuigoDialog;
}

namespace lx::dictionary {

class TIzitaiDialog;

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(CDictionary& program, QWidget* parent = nullptr);
  ~TMainForm() override;

  void FormCreate();
  void FormActivate();
  void EndFromDialog();
  // The dictionary of the kind in the editing panel.
  void OpenWordDictionary(int kind);
  // 0 written, -1 nothing to write; the save's other results (read-only, lock, write error) are reported here.
  int SaveWordDictionary();

  void LBzisyoClick();
  void EwordChange();
  void BaddClick();
  void BkousinClick();
  void BdelClick();
  void BcanClick();
  void BsavezisyoClick();
  void LclosepanelClick();
  void BkanadownClick();
  void BhukugoudownClick();
  void BinportClick();
  void BinportcanClick();
  void BizitaiClick();
  void BruigoClick();
  // The unadopted-kanji review (start mode 9).
  void LBoutTANKANClick();
  void BaddtankanClick();
  void BdeltankanClick();
  void BtankanSelDelClick();
  void BsavetankanziClick();
  void BsaveTANKANClick();

  int openKind() const { return kind_; }
  const QStringList& words() const { return words_; }
  const QStringList& unadopted() const { return unadopted_; }

  QPushButton* Bkanahen = nullptr;
  QPushButton* Bhukugougo = nullptr;
  QPushButton* Bdelhen = nullptr;
  QPushButton* Btankanhen = nullptr;
  QPushButton* Bizitai = nullptr;
  QPushButton* Bruigo = nullptr;
  QPushButton* BBclose = nullptr;
  QFrame* Pedit = nullptr;
  QLabel* Ltitle = nullptr;
  QLabel* Lexplain = nullptr;
  QLabel* Lcount = nullptr;
  QListWidget* LBzisyo = nullptr;
  QLineEdit* Eword = nullptr;
  QPushButton* Badd = nullptr;
  QPushButton* Bkousin = nullptr;
  QPushButton* Bdel = nullptr;
  QPushButton* Bcan = nullptr;
  QPushButton* Bsavezisyo = nullptr;
  QPushButton* Lclosepanel = nullptr;
  QPushButton* Bkanadown = nullptr;
  QPushButton* Bhukugoudown = nullptr;
  QPushButton* Bdeldown = nullptr;
  QPushButton* Btankandown = nullptr;
  QLabel* Ldown = nullptr;
  QListWidget* LBdown = nullptr;
  QPushButton* Binport = nullptr;
  QPushButton* Binportcan = nullptr;
  QFrame* Ptankan = nullptr;
  QListWidget* LBoutTANKAN = nullptr;
  QPushButton* Baddtankan = nullptr;
  QPushButton* Bdeltankan = nullptr;
  QPushButton* BtankanSelDel = nullptr;
  QPushButton* Bsavetankanzi = nullptr;
  QPushButton* BsaveTANKAN = nullptr;
  TIzitaiDialog* IzitaiDialog = nullptr;
  ruigo::TRuigoDialog* RuigoDialog = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void ShowWords();
  void ShowDownList(bool withCancel);
  void HideDownList();
  void ClearInput();
  void AfterEdit();
  void Download(int kind);
  void ShowUnadopted();
  void LoadUnadopted(const QString& path);

  CDictionary& program_;
  frame::ProgramFrame* frame_ = nullptr;
  bool started_ = false;
  int kind_ = 0;
  bool selected_ = false;
  QStringList opened_;  // the open dictionary as read
  QStringList words_;
  QStringList downList_;
  QStringList unadopted_;
};

}  // namespace lx::dictionary
