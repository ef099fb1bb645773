#pragma once
// The single-record correction dialog (TKobetuDialog, "一括書誌修正　書誌個別修正"): one material's basic and
// holding data as editable fields over the program's correction editor, its own number entry, the field
// rules (separators, number fixes, classification replacement, prices, readings), the per-library presets,
// and "登  録" through the correction core's save. The batch run shows it modally per material and reads
// KobetuResult (1 saved, 0 not saved, 9 stop).
#include <QDialog>

#include <array>
#include <functional>
#include <vector>

#include "C_ikkatu.h"
#include "windows/frame/DialogWindowState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace lx::ui {
class ImeReadingCapture;
}

namespace lx::ikkatu {

class TMainForm;

class TKobetuDialog : public QDialog {
 public:
  TKobetuDialog(TMainForm& main, QWidget* parent);

  // Number panel, lookup panel, registration panel.
  QLineEdit *Eznum, *Ejan;
  QPushButton *Bznumenter, *BBclose, *Bjanenter, *Bopaccan, *Btouroku, *Bcancel;
  QLabel *Llastzn, *Lndltype, *Lrt1, *Lrt2, *Lrt3, *Lrt4, *Lrtex1, *Lrtex2, *Lrtex3, *Lrtex4, *Lkihonkiroku,
      *Lkobetukiroku, *Lkihonsize, *Lkobetusize;
  QWidget *Ptouroku, *Psyosi;
  QTabWidget *PCbase, *PCkobetu;
  // Basic fields.
  QLineEdit *EbookN, *EbookY, *EsrN, *EsrY, *EwriterN, *EwriterY, *EpubN, *EpubYomi, *EpubY, *Ebunrui, *Epage,
      *Esize, *Eteika, *Eisbn, *Ekanzi, *Ezenkoku, *EsyosiID, *Ebook2N, *Ebook2Y, *Ewriter2N, *Ewriter2Y,
      *Ewriter3N, *Ewriter3Y, *Ewriter4N, *Ewriter4Y, *Egensyo, *EkenmeiN, *EkenmeiY, *Ekanren, *Etokki, *Ehanb;
  QPlainTextEdit *Mtyuuki, *Mnaiyou, *Msyuuroku, *Mtyosya, *Msankou, *Mbsyosi, *Mlsyosi;
  // Holding fields.
  QComboBox *CBmise, *CBzsiki, *CBwsiki, *CBsyubetu, *CBsiryou, *CBhimoku, *CBbetu, *CBtana, *CBkyouka, *CBkinka;
  QLineEdit *Ekprice, *Eszei, *Ezprice, *Ewari, *Ebunrui2, *Etosyo, *Eukey, *Egenbo, *Etuika, *Ehukuref, *Ehukuhon;
  QSpinBox *UDzei, *UDwari;
  QCheckBox *CBzyoseki, *CheckBox2, *CBautokobetuload;
  QPushButton *Bndlagain, *Bndlsai, *Bkihonclear, *Bkobetuclear, *Bkihonset, *Bkobetuset, *Btoday, *Bszeisave,
      *Bpsaikeisan, *Bkobetukan, *Bkobetucall, *Bmise;
  // Hit panel of several SRU records.
  QWidget* Pndllist;
  std::array<QLabel*, 5> LndlRow{};
  std::array<QPushButton*, 5> BndlOK{};  // Bndl1OK..Bndl5OK
  QCheckBox* CBndlNO;
  QLabel* Lpndllistclose;
  // The dialog's own E and C replacement switches (start unset).
  bool bunE = false, bunC = false;
  int result() const { return program_.kobetuResult; }
  // "オリジナルに戻す" deleted the state files: the dialog goes back to its bounds and writes no state.
  void ForgetWindowState() {
    if (placeLoaded_) place_.Reset();
    placeLoaded_ = false;
  }

  // The three ways the main window opens it.
  int ShowForRun();      // modal, the material loaded, the stop button shown; returns KobetuResult
  void ShowLoaded();     // "詳細を表示": without blocking the main window
  void ShowForNumber();  // "個別書誌修正": modal, empty, the own number entry
  void PrepareRun(bool registrationPanel);

  // The editor's values onto the controls, and back.
  void ShowEditor();
  void ReadEditor();

  // Handlers.
  void OpenDialogMaterial();
  void BtourokuClick();
  void BcancelClick();
  void BBcloseClick();
  void FieldExit(QLineEdit* field);
  void EbunruiExit();
  void SelectDialogBookshop();
  void ComputePrices();      // ComputePricesFromTeika
  void ComputeZeikomi();     // ComputeZeikomiPrice
  void CBzyosekiClick();
  void ApplyKobetuPresets(int mode);
  void BkobetukanClick();
  void BszeisaveClick();
  // The web lookup: source 0 the text of Ejan, 1 that of Eisbn; range 0-3.
  void RunDialogLookupCascade(int source, int range);
  void Bndl1OKClick(int row);  // row 1-5
  void FinishDialogLookup();
  void BopaccanClick();

 protected:
  // The reading capture starts when a name field takes the focus (terminal setting 36).
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The dialog's window state is written when it is hidden, when one was loaded at creation.
  void hideEvent(QHideEvent* event) override;

 private:
  void Build();
  void FormActivate();
  void SetEditorEnabled(bool on);
  void ShowState();

  TMainForm& main_;
  CIkkatu& program_;
  struct TextBinding {
    QString store::RegistrationForm::*member;
    QLineEdit* edit;
  };
  struct MemoBinding {
    QString store::RegistrationForm::*member;
    QPlainTextEdit* memo;
  };
  struct ListBinding {
    store::ListField store::RegistrationForm::*member;
    QComboBox* box;
  };
  std::vector<TextBinding> texts_;
  std::vector<MemoBinding> memos_;
  std::vector<ListBinding> lists_;
  ui::ImeReadingCapture* reading_ = nullptr;
  bool loaded_ = false;      // a material is loaded in this showing (by the main window or the number entry)
  bool ownEntry_ = false;    // opened by "個別書誌修正"
  bool cancelMark_ = false;
  bool autoLoad_ = false;    // the automatic preset loading
  QStringList presets_;      // LBkobetu1
  bool presetsLoaded_ = false;
  ui::DialogWindowState place_;
  bool placeLoaded_ = false;
  weblookup::CascadeOutcome lookup_;  // the outcome that listed the hit rows
  int lookupRange_ = 0;
  void ShowMarks(const weblookup::CascadeOutcome& o);
};

}  // namespace lx::ikkatu
