// The single-record correction dialog: its controls over the correction editor, its number entry, field
// rules, prices, presets and registration.
#include "U_kobetu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

#include "FormParts.h"
#include "U_ikkatu.h"
#include "correction/CorrectionRecords.h"
#include "correction/CorrectionSettings.h"
#include "frame/OpLog.h"
#include "store/collection/MaterialNumber.h"
#include "store/collection/Prices.h"
#include "store/collection/TextUnits.h"
#include "store/registration/FormRecordText.h"
#include "store/registration/KobetuDefaultsFile.h"
#include "store/registration/RegistrationSettings.h"
#include "ui/ImeReading.h"
#include "weblookup/ResultOnForm.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::ikkatu {

using store::RegistrationForm;

namespace {

// The first separator found (in the order given) replaced once.
QString FixSeparator(const QString& text, std::initializer_list<QChar> separators, QChar by) {
  // The order of the list decides, not the position in the text. With the page separators,
  // "12,5/7" becomes "12,5+7", because the slash is looked for before the comma. One character at
  // most is exchanged, so later separators stay as typed, and a text without a separator comes
  // back unchanged.
  for (QChar s : separators) {
    const qsizetype at = text.indexOf(s);
    if (at >= 0) {
      QString t = text;
      t[at] = by;
      return t;
    }
  }
  return text;
}

// Splits `from` at the first `separator` within its first `within` characters: the rest goes to `to`.
void SplitAt(QLineEdit* from, QLineEdit* to, QChar separator, int within) {
  // The separator counts when its index is below `within`; one that stands further on is ignored
  // and both fields stay as they are.
  const QString t = from->text();
  const qsizetype at = t.left(within).indexOf(separator);
  if (at < 0) return;
  // The old content of `to` is overwritten, not extended. The cut is at the first separator, so
  // "a｜b｜c" leaves "a" in `from` and puts "b｜c" in `to`. setText raises no textEdited, so the
  // split by itself does not mark the editor changed.
  to->setText(t.mid(at + 1));
  from->setText(t.left(at));
}

}  // namespace

// Build must run first, because everything after it works on controls that Build creates.
TKobetuDialog::TKobetuDialog(TMainForm& main, QWidget* parent)
    : QDialog(parent), main_(main), program_(main.program()) {
  setWindowTitle(QStringLiteral("一括書誌修正　書誌個別修正"));
  Build();
  autoLoad_ = program_.terminal.autoload31;
  // setChecked raises toggled but not clicked, so the handler connected to the box's click does
  // not run here. The preset file is therefore read by the next line, in mode 0, which fills
  // presets_ and changes no field.
  CBautokobetuload->setChecked(autoLoad_);
  if (autoLoad_) ApplyKobetuPresets(0);
  resize(900, 680);
  placeLoaded_ = place_.Load(this, kIkkatuWindowStates.at(1));
  LX_NAME_CONTROLS(Eznum, Ejan, Bznumenter, BBclose, Bjanenter, Bopaccan, Btouroku, Bcancel, Llastzn, Lndltype, Lrt1,
                   Lrt2, Lrt3, Lrt4, Lkihonkiroku, Lkobetukiroku, Ptouroku, Psyosi, PCbase, PCkobetu, EbookN, EbookY,
                   EsrN, EsrY, EwriterN, EwriterY, EpubN, EpubYomi, EpubY, Ebunrui, Epage, Esize, Eteika, Eisbn,
                   Ekanzi, Ezenkoku, EsyosiID, Ebook2N, Ebook2Y, Ewriter2N, Ewriter2Y, Ewriter3N, Ewriter3Y,
                   Ewriter4N, Ewriter4Y, Egensyo, EkenmeiN, EkenmeiY, Ekanren, Etokki, Ehanb, Mtyuuki, Mnaiyou,
                   Msyuuroku, Mtyosya, Msankou, Mbsyosi, Mlsyosi, CBmise, CBzsiki, CBwsiki, CBsyubetu, CBsiryou,
                   CBhimoku, CBbetu, CBtana, CBkyouka, CBkinka, Ekprice, Eszei, Ezprice, Ewari, Ebunrui2, Etosyo,
                   Eukey, Egenbo, Etuika, Ehukuref, Ehukuhon, UDzei, UDwari, CBzyoseki, CheckBox2, CBautokobetuload, Bndlagain,
                   Bndlsai, Bkihonclear, Bkobetuclear, Bkihonset, Bkobetuset, Btoday, Bszeisave, Bpsaikeisan,
                   Bkobetukan, Bkobetucall, Bmise, Pndllist, CBndlNO, Lpndllistclose, Lrtex1, Lrtex2, Lrtex3, Lrtex4,
                   Lkihonsize, Lkobetusize);
}

// Starts a reading capture each time one of the four name fields gets the focus; FieldExit takes
// the result when the field is left. The event is passed on to the base class, so the field still
// handles its own focus. Build creates reading_ before it installs this filter, so the pointer is
// set whenever an event arrives.
bool TKobetuDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && program_.terminal.hurigana36) reading_->Begin();
  return QDialog::eventFilter(watched, event);
}

// Every way of closing the dialog hides it, so the window place is saved here and not in the
// single button handlers. Nothing is saved when the place could not be loaded in the constructor.
void TKobetuDialog::hideEvent(QHideEvent* event) {
  if (placeLoaded_) place_.Save(true);
  QDialog::hideEvent(event);
}

// Runs once, from the constructor. Besides making the controls it fills texts_, memos_ and lists_,
// the tables that tie a control to its field in the form. ShowEditor and ReadEditor just walk
// these tables, so a field added through the helpers below is loaded and saved without further
// code, while a control made by hand is not.
void TKobetuDialog::Build() {
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  v->addLayout(top);
  auto* pznum = Named(new QWidget(this), "Pznum");
  auto* hz = new QHBoxLayout(pznum);
  Eznum = NamedEdit("Eznum", pznum);
  Eznum->setToolTip(QStringLiteral("資料バーコードをスキャンして下さい。"));
  Bznumenter = NamedButton(QStringLiteral("エンター"), "Bznumenter", pznum);
  Bznumenter->hide();
  BBclose = NamedButton(QStringLiteral("連続処理中止"), "BBclose", pznum);
  Llastzn = NamedLabel(QString(), "Llastzn", pznum);
  hz->addWidget(new QLabel(QStringLiteral("登録番号："), pznum));
  hz->addWidget(Eznum);
  hz->addWidget(Bznumenter);
  hz->addWidget(BBclose);
  hz->addWidget(Llastzn);
  top->addWidget(pznum);
  auto* popac = Named(new QWidget(this), "Popac");
  auto* ho = new QHBoxLayout(popac);
  Ejan = NamedEdit("Ejan", popac);
  // The search code stays closed until OpenDialogMaterial has loaded a material; BcancelClick
  // closes it again.
  Ejan->setEnabled(false);
  Bjanenter = NamedButton(QStringLiteral("エンター"), "Bjanenter", popac);
  Bopaccan = NamedButton(QStringLiteral("中止"), "Bopaccan", popac);
  Bopaccan->setToolTip(QStringLiteral("OPAC検索を中止し、基本書誌をキーボードで入力します。"));
  Lndltype = NamedLabel(QString(), "Lndltype", popac);
  ho->addWidget(new QLabel(QStringLiteral("NDL検索"), popac));
  ho->addWidget(Ejan);
  ho->addWidget(Bjanenter);
  ho->addWidget(Bopaccan);
  ho->addWidget(Lndltype);
  top->addWidget(popac);
  Ptouroku = Named(new QWidget(this), "Ptouroku");
  auto* ht = new QHBoxLayout(Ptouroku);
  Btouroku = NamedButton(QStringLiteral("登  録"), "Btouroku", Ptouroku);
  Bcancel = NamedButton(QStringLiteral("中止"), "Bcancel", Ptouroku);
  ht->addWidget(Btouroku);
  ht->addWidget(Bcancel);
  // Hidden until PrepareRun or one of the Show methods makes it visible.
  Ptouroku->hide();
  top->addWidget(Ptouroku);

  Psyosi = Named(new QWidget(this), "Psyosi");
  v->addWidget(Psyosi, 1);
  auto* hs = new QHBoxLayout(Psyosi);
  PCbase = Named(new QTabWidget(Psyosi), "PCbase");
  PCkobetu = Named(new QTabWidget(Psyosi), "PCkobetu");
  hs->addWidget(PCbase, 1);
  hs->addWidget(PCkobetu, 1);

  // Adds a tab and returns its form layout. The page widget itself is not returned: later lines
  // reach it as the layout's parentWidget(), both as parent for new controls and to find the tab's
  // index.
  auto page = [](QTabWidget* tabs, const QString& caption) {
    auto* w = new QWidget(tabs);
    tabs->addTab(w, caption);
    return new QFormLayout(w);
  };
  // Makes a line edit, adds it as a row and binds it to a form member in one step, so a field
  // cannot be shown and then forgotten when the editor is read back.
  auto edit = [this](QFormLayout* f, const QString& caption, const char* name, QString RegistrationForm::*member) {
    QLineEdit* e = NamedEdit(name, f->parentWidget());
    f->addRow(caption, e);
    texts_.push_back({member, e});
    return e;
  };
  // A null member gives a memo that is displayed but takes no part in loading and saving.
  auto memo = [this](QFormLayout* f, const QString& caption, const char* name, QString RegistrationForm::*member) {
    auto* m = Named(new QPlainTextEdit(f->parentWidget()), name);
    f->addRow(caption, m);
    if (member) memos_.push_back({member, m});
    return m;
  };
  // The box starts without items. ShowEditor fills it from the items held in the bound ListField
  // the first time the editor is shown.
  auto list = [this](QFormLayout* f, const QString& caption, const char* name, store::ListField RegistrationForm::*member) {
    QComboBox* c = NamedChoice({}, name, f->parentWidget());
    f->addRow(caption, c);
    lists_.push_back({member, c});
    return c;
  };
  // The pages' fields, each shown under its caption and copied to and from the form field of its name.
  struct EditRow {
    QLineEdit* TKobetuDialog::*control;
    const char* name;
    const char* caption;
    QString RegistrationForm::*member;
  };
  const auto edits = [&](QFormLayout* f, std::initializer_list<EditRow> rows) {
    for (const EditRow& r : rows) this->*r.control = edit(f, QString::fromUtf8(r.caption), r.name, r.member);
  };
  QFormLayout* b = page(PCbase, QStringLiteral("基本書誌"));
  edits(b, {
      {&TKobetuDialog::EbookN, "EbookN", "書名", &RegistrationForm::EbookN},
      {&TKobetuDialog::EbookY, "EbookY", "書名ヨミ", &RegistrationForm::EbookY},
      {&TKobetuDialog::EsrN, "EsrN", "シリーズ", &RegistrationForm::EsrN},
      {&TKobetuDialog::EsrY, "EsrY", "シリーズヨミ", &RegistrationForm::EsrY},
      {&TKobetuDialog::EwriterN, "EwriterN", "著者", &RegistrationForm::EwriterN},
      {&TKobetuDialog::EwriterY, "EwriterY", "著者ヨミ", &RegistrationForm::EwriterY},
      {&TKobetuDialog::EpubN, "EpubN", "出版者", &RegistrationForm::EpubN},
      {&TKobetuDialog::EpubYomi, "EpubYomi", "出版者ヨミ", &RegistrationForm::EpubYomi},
      {&TKobetuDialog::EpubY, "EpubY", "出版年", &RegistrationForm::EpubY},
      {&TKobetuDialog::Ebunrui, "Ebunrui", "分類番号", &RegistrationForm::Ebunrui},
      {&TKobetuDialog::Epage, "Epage", "ページ数", &RegistrationForm::Epage},
      {&TKobetuDialog::Esize, "Esize", "サイズ", &RegistrationForm::Esize},
      {&TKobetuDialog::Eteika, "Eteika", "定価", &RegistrationForm::Eteika},
      {&TKobetuDialog::Eisbn, "Eisbn", "ＩＳＢＮ", &RegistrationForm::Eisbn},
      {&TKobetuDialog::Ekanzi, "Ekanzi", "巻次", &RegistrationForm::Ekanzi},
      {&TKobetuDialog::Ezenkoku, "Ezenkoku", "全国書誌番号", &RegistrationForm::Ezenkoku},
      {&TKobetuDialog::EsyosiID, "EsyosiID", "NDL書誌ID", &RegistrationForm::EsyosiID},
  });
  Bndlagain = NamedButton(QStringLiteral("再検索"), "Bndlagain", b->parentWidget());
  // Appears when Eisbn holds text, through the textChanged connection further down.
  Bndlagain->hide();
  Bndlsai = NamedButton(QStringLiteral("NDL再検索"), "Bndlsai", b->parentWidget());
  // Appears when a lookup outcome asks for it, see ShowMarks.
  Bndlsai->hide();
  Bkihonclear = NamedButton(QStringLiteral("表示初期化"), "Bkihonclear", b->parentWidget());
  auto* bb = new QHBoxLayout;
  bb->addWidget(Bndlagain);
  bb->addWidget(Bndlsai);
  bb->addWidget(Bkihonclear);
  b->addRow(bb);
  QFormLayout* d = page(PCbase, QStringLiteral("詳細基本書誌"));
  edits(d, {
      {&TKobetuDialog::Ebook2N, "Ebook2N", "書名２", &RegistrationForm::Ebook2N},
      {&TKobetuDialog::Ebook2Y, "Ebook2Y", "書名ヨミ２", &RegistrationForm::Ebook2Y},
      {&TKobetuDialog::Ewriter2N, "Ewriter2N", "著者２", &RegistrationForm::Ewriter2N},
      {&TKobetuDialog::Ewriter2Y, "Ewriter2Y", "著者ヨミ２", &RegistrationForm::Ewriter2Y},
      {&TKobetuDialog::Ewriter3N, "Ewriter3N", "著者３", &RegistrationForm::Ewriter3N},
      {&TKobetuDialog::Ewriter3Y, "Ewriter3Y", "著者ヨミ３", &RegistrationForm::Ewriter3Y},
      {&TKobetuDialog::Ewriter4N, "Ewriter4N", "著者４", &RegistrationForm::Ewriter4N},
      {&TKobetuDialog::Ewriter4Y, "Ewriter4Y", "著者ヨミ４", &RegistrationForm::Ewriter4Y},
      {&TKobetuDialog::Egensyo, "Egensyo", "原書名", &RegistrationForm::Egensyo},
      {&TKobetuDialog::EkenmeiN, "EkenmeiN", "件名", &RegistrationForm::EkenmeiN},
      {&TKobetuDialog::EkenmeiY, "EkenmeiY", "件名ヨミ", &RegistrationForm::EkenmeiY},
      {&TKobetuDialog::Ekanren, "Ekanren", "関連", &RegistrationForm::Ekanren},
      {&TKobetuDialog::Etokki, "Etokki", "特記", &RegistrationForm::Etokki},
      {&TKobetuDialog::Ehanb, "Ehanb", "版別", &RegistrationForm::Ehanb},
  });
  QFormLayout* m = page(PCbase, QStringLiteral("内容・収録・著者情報"));
  Mtyuuki = memo(m, QStringLiteral("一般注記"), "Mtyuuki", &RegistrationForm::Mtyuuki);
  Mnaiyou = memo(m, QStringLiteral("内容注記"), "Mnaiyou", &RegistrationForm::Mnaiyou);
  Msyuuroku = memo(m, QStringLiteral("収録作品"), "Msyuuroku", &RegistrationForm::Msyuuroku);
  Mtyosya = memo(m, QStringLiteral("著者詳細"), "Mtyosya", &RegistrationForm::Mtyosya);
  Msankou = memo(m, QStringLiteral("参考書誌"), "Msankou", &RegistrationForm::Msankou);
  // The contents page is not shown (its memos are still loaded and saved); neither are the national
  // library's numbers.
  PCbase->setTabVisible(PCbase->indexOf(m->parentWidget()), false);
  b->setRowVisible(Ezenkoku, false);
  b->setRowVisible(EsyosiID, false);
  QFormLayout* r = page(PCbase, QStringLiteral("基本書誌登録データ"));
  Mbsyosi = memo(r, QStringLiteral("基本書誌"), "Mbsyosi", &RegistrationForm::Mbsyosi);
  Lkihonkiroku = NamedLabel(QString(), "Lkihonkiroku", r->parentWidget());
  Lkihonsize = NamedLabel(QString(), "Lkihonsize", r->parentWidget());
  Bkihonset = NamedButton(QStringLiteral("再確認"), "Bkihonset", r->parentWidget());
  r->addRow(Lkihonkiroku, Bkihonset);
  r->addRow(QStringLiteral("データサイズ"), Lkihonsize);

  QFormLayout* k = page(PCkobetu, QStringLiteral("個別館書誌"));
  CBmise = list(k, QStringLiteral("購入書店"), "CBmise", &RegistrationForm::CBmise);
  Bmise = NamedButton(QStringLiteral("設定"), "Bmise", k->parentWidget());
  k->addRow(QString(), Bmise);
  Ekprice = edit(k, QStringLiteral("購入価格"), "Ekprice", &RegistrationForm::Ekprice);
  Bpsaikeisan = NamedButton(QStringLiteral("再計算"), "Bpsaikeisan", k->parentWidget());
  k->addRow(QString(), Bpsaikeisan);
  Eszei = edit(k, QStringLiteral("消費税"), "Eszei", &RegistrationForm::Eszei);
  UDzei = Named(new QSpinBox(k->parentWidget()), "UDzei");
  // The spin box limits the rate to 0 to 100. The text field beside it has no limit of its own, so
  // a larger typed number is brought down through the connection made in bindRate.
  UDzei->setRange(0, 100);
  Bszeisave = NamedButton(QStringLiteral("登録"), "Bszeisave", k->parentWidget());
  k->addRow(UDzei, Bszeisave);
  CBzsiki = list(k, QStringLiteral("税計算式"), "CBzsiki", &RegistrationForm::CBzsiki);
  Ezprice = edit(k, QStringLiteral("税込価格"), "Ezprice", &RegistrationForm::Ezprice);
  Ewari = edit(k, QStringLiteral("割引率"), "Ewari", &RegistrationForm::Ewari);
  UDwari = Named(new QSpinBox(k->parentWidget()), "UDwari");
  UDwari->setRange(0, 100);
  k->addRow(QString(), UDwari);
  CBwsiki = list(k, QStringLiteral("割引計算式"), "CBwsiki", &RegistrationForm::CBwsiki);
  Ebunrui2 = edit(k, QStringLiteral("分類番号（個別館）"), "Ebunrui2", &RegistrationForm::Ebunrui2);
  Etosyo = edit(k, QStringLiteral("図書記号"), "Etosyo", &RegistrationForm::Etosyo);
  CBsyubetu = list(k, QStringLiteral("受入種別"), "CBsyubetu", &RegistrationForm::CBsyubetu);
  CBsiryou = list(k, QStringLiteral("資料種別"), "CBsiryou", &RegistrationForm::CBsiryou);
  CBhimoku = list(k, QStringLiteral("支出費目"), "CBhimoku", &RegistrationForm::CBhimoku);
  Eukey = edit(k, QStringLiteral("受入年月日"), "Eukey", &RegistrationForm::Eukey);
  Btoday = NamedButton(QStringLiteral("今日"), "Btoday", k->parentWidget());
  CBzyoseki = NamedCheck(QStringLiteral("除籍資料"), "CBzyoseki", k->parentWidget());
  k->addRow(Btoday, CBzyoseki);
  CBautokobetuload = NamedCheck(QStringLiteral("自動ﾛｰﾄﾞ"), "CBautokobetuload", k->parentWidget());
  Bkobetukan = NamedButton(QStringLiteral("記憶"), "Bkobetukan", k->parentWidget());
  Bkobetucall = NamedButton(QStringLiteral("呼出"), "Bkobetucall", k->parentWidget());
  Bkobetuclear = NamedButton(QStringLiteral("表示初期化"), "Bkobetuclear", k->parentWidget());
  auto* kb = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{CBautokobetuload, Bkobetukan, Bkobetucall, Bkobetuclear}) kb->addWidget(w);
  k->addRow(kb);
  QFormLayout* k2 = page(PCkobetu, QStringLiteral("詳細個別館書誌"));
  struct ListRow {
    QComboBox* TKobetuDialog::*control;
    const char* name;
    const char* caption;
    store::ListField RegistrationForm::*member;
  };
  for (const ListRow& row : {
      ListRow{&TKobetuDialog::CBbetu, "CBbetu", "別置名", &RegistrationForm::CBbetu},
      ListRow{&TKobetuDialog::CBtana, "CBtana", "書棚名", &RegistrationForm::CBtana},
      ListRow{&TKobetuDialog::CBkyouka, "CBkyouka", "所属・教科", &RegistrationForm::CBkyouka},
      ListRow{&TKobetuDialog::CBkinka, "CBkinka", "禁帯/可貸", &RegistrationForm::CBkinka},
  })
    this->*row.control = list(k2, QString::fromUtf8(row.caption), row.name, row.member);
  edits(k2, {
      {&TKobetuDialog::Egenbo, "Egenbo", "原簿番号", &RegistrationForm::Egenbo},
      {&TKobetuDialog::Etuika, "Etuika", "追加データ", &RegistrationForm::Etuika},
      {&TKobetuDialog::Ehukuref, "Ehukuref", "複本グループ番号", &RegistrationForm::Ehukuref},
      {&TKobetuDialog::Ehukuhon, "Ehukuhon", "複本番号", &RegistrationForm::Ehukuhon},
  });
  // A second box for the same state as CBzyoseki. Both call CBzyosekiClick, and ShowState sets
  // both, so they stay equal whichever page is used.
  CheckBox2 = NamedCheck(QStringLiteral("除籍資料"), "CheckBox2", k2->parentWidget());
  k2->addRow(QString(), CheckBox2);
  // This program keeps no copy groups: their fields are loaded and saved as they are, but not shown.
  k2->setRowVisible(Ehukuref, false);
  k2->setRowVisible(Ehukuhon, false);
  QFormLayout* r2 = page(PCkobetu, QStringLiteral("個別館書誌登録データ"));
  Mlsyosi = memo(r2, QStringLiteral("個別館書誌"), "Mlsyosi", &RegistrationForm::Mlsyosi);
  Lkobetukiroku = NamedLabel(QString(), "Lkobetukiroku", r2->parentWidget());
  Lkobetusize = NamedLabel(QString(), "Lkobetusize", r2->parentWidget());
  Bkobetuset = NamedButton(QStringLiteral("再確認"), "Bkobetuset", r2->parentWidget());
  r2->addRow(Lkobetukiroku, Bkobetuset);
  r2->addRow(QStringLiteral("データサイズ"), Lkobetusize);

  auto* marks = new QHBoxLayout;
  Lrt1 = NamedLabel(QStringLiteral("○"), "Lrt1", this);
  Lrt2 = NamedLabel(QStringLiteral("○"), "Lrt2", this);
  Lrt3 = NamedLabel(QStringLiteral("○"), "Lrt3", this);
  Lrt4 = NamedLabel(QStringLiteral("○"), "Lrt4", this);
  Lrtex1 = NamedLabel(QStringLiteral("NDLサーチ１："), "Lrtex1", this);
  Lrtex2 = NamedLabel(QStringLiteral("WCPM:"), "Lrtex2", this);
  Lrtex3 = NamedLabel(QStringLiteral("NDLサーチ２："), "Lrtex3", this);
  Lrtex4 = NamedLabel(QStringLiteral("NDL-OPAC："), "Lrtex4", this);
  for (QLabel* l : {Lrtex1, Lrt1, Lrtex2, Lrt2, Lrtex3, Lrt3, Lrtex4, Lrt4}) marks->addWidget(l);
  marks->addStretch();
  v->addLayout(marks);
  // Disabling the container closes all the fields on both tab sets at once; see SetEditorEnabled.
  Psyosi->setEnabled(false);

  // The hit list belongs to no layout. It lies over the editor at a fixed size and place, and has
  // to be raised when it is shown so that it is not covered.
  Pndllist = Named(new QFrame(this), "Pndllist");
  static_cast<QFrame*>(Pndllist)->setFrameShape(QFrame::Panel);
  Pndllist->setAutoFillBackground(true);
  auto* pv = new QGridLayout(Pndllist);
  pv->addWidget(new QLabel(QStringLiteral("複数の書誌が見つかりました"), Pndllist), 0, 0, 1, 2);
  for (int i = 0; i < 5; ++i) {
    // The byte arrays are kept in variables because their constData() is handed on and must stay
    // valid during the call. For i = 0 the names are "Pndl1" and "Bndl1OK".
    const QByteArray row = "Pndl" + QByteArray::number(i + 1);
    const QByteArray button = "Bndl" + QByteArray::number(i + 1) + "OK";
    LndlRow[i] = NamedLabel(QString(), row.constData(), Pndllist);
    LndlRow[i]->setWordWrap(true);
    BndlOK[i] = NamedButton(QStringLiteral("この書誌を利用"), button.constData(), Pndllist);
    pv->addWidget(LndlRow[i], i + 1, 0);
    pv->addWidget(BndlOK[i], i + 1, 1);
    // The row is passed counting from 1, as Bndl1OKClick expects. `i` is captured by value, since
    // the loop variable is gone when the button is clicked.
    connect(BndlOK[i], &QPushButton::clicked, this, [this, i] { Bndl1OKClick(i + 1); });
  }
  CBndlNO = NamedCheck(QStringLiteral("書誌が複数ある場合は、他のサーバーは参照しない"), "CBndlNO", Pndllist);
  auto* closeHits = NamedLink(QStringLiteral("このパネルを閉じる"), "Lpndllistclose", Pndllist);
  Lpndllistclose = closeHits;
  pv->addWidget(CBndlNO, 6, 0);
  pv->addWidget(closeHits, 6, 1);
  Pndllist->resize(620, 360);
  Pndllist->move(140, 120);
  Pndllist->hide();
  connect(closeHits, &ui::ClickLabel::clicked, this, [this] {
    Pndllist->hide();
    EbookN->setFocus();
  });
  // Searches with the code in Ejan over the range from the settings. The two search buttons go off
  // whatever the outcome; OpenDialogMaterial turns them on again for the next material.
  connect(Ejan, &QLineEdit::returnPressed, this, [this] {
    RunDialogLookupCascade(0, program_.settings.webDataRange);
    Btouroku->setEnabled(true);
    Bjanenter->setEnabled(false);
    Bopaccan->setEnabled(false);
    EbookN->setFocus();
  });
  connect(Bjanenter, &QPushButton::clicked, this, [this] {
    RunDialogLookupCascade(0, program_.settings.webDataRange);
    Bjanenter->setEnabled(false);
    Bopaccan->setEnabled(false);
    EbookN->setFocus();
  });
  // Searches with the ISBN in the editor instead of Ejan, and with range 3 whatever the setting
  // says.
  connect(Bndlagain, &QPushButton::clicked, this, [this] { RunDialogLookupCascade(1, 3); });
  connect(Bopaccan, &QPushButton::clicked, this, &TKobetuDialog::BopaccanClick);

  // The reading capture of the four name fields (terminal setting 36).
  reading_ = new ui::ImeReadingCapture(this);
  // The watch collects the reading while the name is typed, and the event filter tells the capture
  // when a field is entered. Both are needed on the same fields, and FieldExit must name the
  // reading field for each of them.
  for (QLineEdit* e : {EbookN, EsrN, EwriterN, EpubN}) {
    reading_->Watch(e);
    e->installEventFilter(this);
  }

  connect(Eznum, &QLineEdit::returnPressed, this, &TKobetuDialog::OpenDialogMaterial);
  connect(Bznumenter, &QPushButton::clicked, this, &TKobetuDialog::OpenDialogMaterial);
  connect(Btouroku, &QPushButton::clicked, this, &TKobetuDialog::BtourokuClick);
  connect(Bcancel, &QPushButton::clicked, this, &TKobetuDialog::BcancelClick);
  connect(BBclose, &QPushButton::clicked, this, &TKobetuDialog::BBcloseClick);
  // These are the fields for which FieldExit has something to do. EsrN is here just for its
  // captured reading; the others are split, have a separator exchanged, or lead to another field
  // or question.
  for (QLineEdit* e : {EbookN, EbookY, EwriterN, EwriterY, EpubN, EpubY, Epage, Esize, Ebunrui, EsrN})
    connect(e, &QLineEdit::editingFinished, this, [this, e] { FieldExit(e); });
  // Enter order of the basic fields; their keys mark the editor changed.
  const std::pair<QLineEdit*, QWidget*> order[] = {{EbookN, EbookY}, {EbookY, EsrN},   {EsrN, EsrY},     {EsrY, EwriterN},
                                                   {EwriterN, EwriterY}, {EwriterY, EpubN}, {EpubN, EpubY}, {EpubY, Ebunrui},
                                                   {Ebunrui, Ebunrui2}, {Ebunrui2, CBsiryou}, {Epage, Esize}, {Esize, Eteika},
                                                   {Eteika, Eisbn}, {Eisbn, Ekanzi}, {Ekprice, Ezprice},
                                                   {Ezprice, CBsyubetu}};
  // The pairs form three separate chains: from EbookN to CBsiryou, from Epage to Ekanzi, and from
  // Ekprice to CBsyubetu. Enter in EpubN goes straight to EpubY and passes over EpubYomi.
  for (const auto& [from, to] : order) {
    connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
    // textEdited reports typing but not setText, so drawing the editor does not count as a change.
    // The mark decides whether BcancelClick asks before it drops the data. Ebunrui2, Ekprice and
    // Ezprice move the focus on Enter but do not set the mark.
    if (from != Ebunrui2 && from != Ekprice && from != Ezprice)
      connect(from, &QLineEdit::textEdited, this, [this] { program_.editor.entryChanged = true; });
  }
  // textChanged is used here because the button must also follow an ISBN that ShowEditor puts in,
  // not just a typed one.
  connect(Eisbn, &QLineEdit::textChanged, this, [this](const QString& t) { Bndlagain->setVisible(!t.isEmpty()); });
  connect(Eteika, &QLineEdit::editingFinished, this, &TKobetuDialog::ComputePrices);
  connect(Bpsaikeisan, &QPushButton::clicked, this, &TKobetuDialog::ComputePrices);
  connect(Ekprice, &QLineEdit::editingFinished, this, &TKobetuDialog::ComputeZeikomi);
  // A rate typed in its field or set on its spin box shows in the other and computes the prices again.
  const auto bindRate = [this](QLineEdit* rate, QSpinBox* spin, void (TKobetuDialog::*compute)()) {
    // Typing moves the spin box first. If 15 is typed on to 150, the spin box stops at 100, its
    // own handler writes "100" back into the field, and the prices are then computed from that.
    connect(rate, &QLineEdit::textEdited, this, [this, rate, spin, compute] {
      spin->setValue(NumberValue(rate->text()));
      (this->*compute)();
    });
    // When the field already holds this number the change came from typing, and the handler above
    // computes the prices itself. For arrow clicks the new number is written with setText, which
    // raises no textEdited, so the two handlers do not call each other in a circle.
    connect(spin, &QSpinBox::valueChanged, this, [this, rate, compute](int value) {
      if (NumberValue(rate->text()) == value) return;
      rate->setText(QString::number(value));
      (this->*compute)();
    });
  };
  // A new discount changes the purchase price, so both prices are computed. A new tax rate leaves
  // the purchase price alone and renews the taxed price.
  bindRate(Ewari, UDwari, &TKobetuDialog::ComputePrices);
  bindRate(Eszei, UDzei, &TKobetuDialog::ComputeZeikomi);
  // activated is raised by the user's choice and not by program changes, so ShowEditor can set the
  // box without starting this handler. The second connection takes a code typed into the box; it
  // needs the box to be editable, since lineEdit() is null otherwise.
  connect(CBmise, &QComboBox::activated, this, &TKobetuDialog::SelectDialogBookshop);
  connect(CBmise->lineEdit(), &QLineEdit::returnPressed, this, &TKobetuDialog::SelectDialogBookshop);
  connect(Bmise, &QPushButton::clicked, this, [this] { main_.CodeTableClick(0); });
  connect(CBzyoseki, &QCheckBox::clicked, this, &TKobetuDialog::CBzyosekiClick);
  connect(CheckBox2, &QCheckBox::clicked, this, &TKobetuDialog::CBzyosekiClick);
  connect(Btoday, &QPushButton::clicked, this, [this] { Eukey->setText(program_.today.slash); });
  connect(Bszeisave, &QPushButton::clicked, this, &TKobetuDialog::BszeisaveClick);
  connect(Bkobetukan, &QPushButton::clicked, this, &TKobetuDialog::BkobetukanClick);
  connect(Bkobetucall, &QPushButton::clicked, this, [this] { ApplyKobetuPresets(1); });
  // Switching on reads the file again and applies it at once. Switching off leaves the fields as
  // they are and just stops the later automatic use.
  connect(CBautokobetuload, &QCheckBox::clicked, this, [this](bool on) {
    autoLoad_ = on;
    if (on) ApplyKobetuPresets(1);
  });
  // ReadEditor comes first because ShowEditor redraws all the bound controls from the form; typing
  // on the other pages that had not been read would be lost.
  connect(Bkihonclear, &QPushButton::clicked, this, [this] {
    ReadEditor();
    store::SwitchEntryPage(program_.editor.form, program_.editor.entry, 1);
    ShowEditor();
    EbookN->setFocus();
  });
  connect(Bkobetuclear, &QPushButton::clicked, this, [this] {
    ReadEditor();
    store::SwitchEntryPage(program_.editor.form, program_.editor.entry, 0);
    ShowEditor();
    CBmise->setFocus();
  });
  // Builds the basic record text from the current fields so that it can be checked before
  // registering. Just the text and its size are written back to the screen; the other controls are
  // not redrawn.
  connect(Bkihonset, &QPushButton::clicked, this, [this] {
    ReadEditor();
    correction::BuildBsyosiFromEditor(program_.editor);
    Mbsyosi->setPlainText(program_.editor.form.Mbsyosi);
    Lkihonsize->setText(program_.editor.form.Lkihonsize);
  });
  connect(Bkobetuset, &QPushButton::clicked, this, [this] {
    ReadEditor();
    correction::BuildLsyosiFromEditor(program_.editor);
    Mlsyosi->setPlainText(program_.editor.form.Mlsyosi);
    Lkobetusize->setText(program_.editor.form.Lkobetusize);
  });
  // Adds a note to Etokki and starts no search. "A" becomes "A／NDL再検索", and a second click adds
  // the note a second time.
  connect(Bndlsai, &QPushButton::clicked, this, [this] {
    Etokki->setText(Etokki->text().isEmpty() ? QStringLiteral("NDL再検索") : Etokki->text() + QStringLiteral("／NDL再検索"));
  });
}

// Copies the form to the controls; ReadEditor is the way back. The form is the master while code
// works on the editor, the controls while the user types. A method that changes the form must
// therefore call ReadEditor before and ShowEditor after, or one side overwrites the other with old
// values.
void TKobetuDialog::ShowEditor() {
  const RegistrationForm& f = program_.editor.form;
  for (const TextBinding& b : texts_) b.edit->setText(f.*(b.member));
  for (const MemoBinding& b : memos_) b.memo->setPlainText(f.*(b.member));
  for (const ListBinding& b : lists_) {
    const store::ListField& l = f.*(b.member);
    const QSignalBlocker block(b.box);
    // Build makes the boxes empty, so the first showing fills them here. Later a box is refilled
    // when the number of items differs, and otherwise just its choice is set.
    if (b.box->count() != l.items.size()) {
      b.box->clear();
      b.box->addItems(l.items);
    }
    ShowChoice(b.box, l.text, l.itemIndex);
  }
  {
    // The rates' text fields were set above. Without the blockers a rate outside the spin box
    // range would come back through bindRate: "150" would be rewritten as "100" and the prices
    // computed again just because the record was shown.
    const QSignalBlocker b1(UDzei), b2(UDwari);
    UDzei->setValue(NumberValue(f.Eszei));
    UDwari->setValue(NumberValue(f.Ewari));
  }
  Lkihonkiroku->setText(QString::number(program_.editor.entry.place));
  Lkobetukiroku->setText(QString::number(program_.editor.entry.place));
  Lkihonsize->setText(f.Lkihonsize);
  Lkobetusize->setText(f.Lkobetusize);
  ShowState();
}

// Copies the controls to the form. The number in Eznum and the withdrawn state are not among the
// bindings: form.Eznum keeps what the loading put there, and form.CBzyoseki is changed by
// CBzyosekiClick.
void TKobetuDialog::ReadEditor() {
  RegistrationForm& f = program_.editor.form;
  for (const TextBinding& b : texts_) f.*(b.member) = b.edit->text();
  for (const MemoBinding& b : memos_) f.*(b.member) = b.memo->toPlainText();
  for (const ListBinding& b : lists_) {
    store::ListField& l = f.*(b.member);
    l.text = b.box->currentText();
    // The index is found again from the text, since the user can type into the box. A text that is
    // not in the list gives -1, and of equal items the first is taken.
    l.itemIndex = static_cast<int>(l.items.indexOf(l.text));
  }
}

// One number holds three states: 0 leaves both boxes unticked, 1 ticks them as withdrawn, and 2
// ticks them with the caption for missing material. The caption alone tells 1 and 2 apart.
void TKobetuDialog::ShowState() {
  const int s = program_.editor.form.CBzyoseki;
  for (QCheckBox* box : {CBzyoseki, CheckBox2}) {
    const QSignalBlocker block(box);
    box->setChecked(s == 1 || s == 2);
    box->setText(s == 2 ? QStringLiteral("不明資料") : QStringLiteral("除籍資料"));
  }
}

// Covers the two tab sets. The number, search and registration controls at the top lie outside
// Psyosi and are switched one by one.
void TKobetuDialog::SetEditorEnabled(bool on) { Psyosi->setEnabled(on); }

// The common last step of the three Show methods, before the window appears. ShowEditor must have
// run already, because the ISBN for Ejan is taken from the control. It opens the editor, so a
// caller that wants it closed must close it afterwards.
void TKobetuDialog::FormActivate() {
  Llastzn->setText(main_.Llastzn->text());
  const QStringList ranges = correction::WebDataRangeItems();
  const int range = program_.settings.webDataRange;
  // value() gives an empty string for an index outside the list, and mid(2) of that is empty
  // again, so an unexpected range leaves the label blank. The first two characters of the item are
  // dropped.
  Lndltype->setText(ranges.value(range).mid(2));
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  Btouroku->setEnabled(true);
  Bcancel->setEnabled(true);
  if (!Eisbn->text().isEmpty()) Ejan->setText(Eisbn->text());
  // Shows one mark for each step of the range beyond the first server: range 0 hides all three
  // pairs, range 2 shows Lrt2 and Lrt3. Lrt1 is not touched and stays visible.
  for (int i = 1; i < 4; ++i) {
    QLabel* const marks[][2] = {{Lrtex2, Lrt2}, {Lrtex3, Lrt3}, {Lrtex4, Lrt4}};
    for (QLabel* l : marks[i - 1]) l->setVisible(range >= i);
  }
  SetEditorEnabled(true);
  if (placeLoaded_) ui::ApplyLabelDialogWindowState(place_);
}

void TKobetuDialog::PrepareRun(bool registrationPanel) {
  BBclose->show();
  Ptouroku->setVisible(registrationPanel);
}

// The caller must have loaded the material into the editor. exec() blocks until the dialog closes,
// and the answer is kobetuResult, not the dialog code: 1 after a successful save, 9 when the
// series is to stop, 0 after a cancel, a failed save or a plain closing of the window.
int TKobetuDialog::ShowForRun() {
  Pndllist->hide();
  program_.kobetuResult = 0;
  loaded_ = true;
  // The dialog does not own the number entry here, so BtourokuClick will not open Eznum again
  // after saving.
  ownEntry_ = false;
  // The material the main window loaded counts as changed only once it is edited here.
  program_.editor.entryChanged = false;
  ShowEditor();
  Eznum->setText(program_.editor.form.Eznum);
  Eznum->setEnabled(false);
  BBclose->show();
  Ptouroku->show();
  FormActivate();
  exec();
  return program_.kobetuResult;
}

// Like ShowForRun for a material already loaded, but without blocking: show() returns at once and
// no result is handed back. The button that stops a series is hidden, as there is no series.
void TKobetuDialog::ShowLoaded() {
  Pndllist->hide();
  loaded_ = true;
  ownEntry_ = false;
  program_.editor.entryChanged = false;
  ShowEditor();
  Eznum->setText(program_.editor.form.Eznum);
  Eznum->setEnabled(false);
  BBclose->hide();
  Ptouroku->show();
  FormActivate();
  show();
  raise();
}

// Here the user enters the number in the dialog. loaded_ stays false until OpenDialogMaterial
// succeeds, and BtourokuClick refuses to save until then.
void TKobetuDialog::ShowForNumber() {
  Pndllist->hide();
  program_.kobetuResult = 0;
  loaded_ = false;
  ownEntry_ = true;
  store::SwitchEntryPage(program_.editor.form, program_.editor.entry, 2);
  ShowEditor();
  Eznum->clear();
  Eznum->setEnabled(true);
  BBclose->hide();
  Ptouroku->show();
  FormActivate();
  // Must follow FormActivate, which opens the editor. The fields stay closed until a number has
  // been accepted.
  SetEditorEnabled(false);
  Eznum->setFocus();
  exec();
}

void TKobetuDialog::OpenDialogMaterial() {
  const QString typed = Eznum->text();
  if (typed.isEmpty()) {
    Eznum->setFocus();
    return;
  }
  if (cancelMark_) {
    cancelMark_ = false;
    return;
  }
  correction::CorrectionEditor& e = program_.editor;
  const correction::IkkatuSettings& s = program_.settings;
  // The layout of the barcode comes from the program settings. When no digit count is set, the
  // layout keeps its own default length.
  store::MaterialNumberLayout layout;
  layout.digitMode = s.numberMode;
  if (s.digits > 0) layout.totalLength = s.digits;
  layout.idStart = s.idStart;
  layout.idLength = s.idLength;
  layout.schoolStart = s.libraryStart;
  layout.schoolLength = s.libraryLength;
  layout.collectionStart = s.serialStart;
  layout.collectionLength = s.serialLength;
  layout.acceptedIds = s.customIdText;
  const store::RegistrationNumber number =
      store::SplitRegistrationNumber(typed, layout, program_.session.school.schoolNumber, store::kSchoolCheckLastSix);
  // Zero or less means that no material number could be taken from the input. The field is emptied
  // so that the next scan does not add to the rejected text.
  if (number.materialNumber <= 0) {
    ui::ShowMessage(this, QStringLiteral("資料バーコードのフォーマットが不正です!"));
    Eznum->clear();
    Eznum->setFocus();
    return;
  }
  SetEditorEnabled(true);
  // The presets (or the saved tax rate) first: the material's records then give what they hold.
  if (autoLoad_) ApplyKobetuPresets(2);
  else if (program_.savedTaxRate >= 0) e.form.Eszei = QString::number(program_.savedTaxRate);
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  int code = 0;
  // The return value decides what follows. In the cases below other than a successful load, the
  // editor is closed and the method returns before loaded_ is set, so the record cannot be
  // registered.
  const int rc = correction::LoadCorrectionMaterial(e, number.materialNumber, true, &code);
  // Set in the form as well as in the control below, because Eznum is not bound and BtourokuClick
  // takes the number from the form.
  e.form.Eznum = QString::number(number.materialNumber);
  ShowEditor();
  // Replaces the scanned barcode by the plain material number found in it.
  Eznum->setText(QString::number(number.materialNumber));
  switch (rc) {
    case correction::kCorrectionLoaded: break;
    case correction::kCorrectionEntryUnreadable:
      ui::ShowMessage(this, QStringLiteral("書誌エントリーファイルを作成できません！"));
      SetEditorEnabled(false);
      return;
    case correction::kCorrectionNoRecords:
      // An unregistered number has no records to correct: the dialog makes up no place for it (its records
      // would not be linked to the number).
      ui::ShowMessage(this, QStringLiteral("この番号は未登録です！"));
      SetEditorEnabled(false);
      Eznum->clear();
      return;
    case correction::kCorrectionBasicUnreadable:
      Mbsyosi->setPlainText(QStringLiteral("基本書誌エラー！"));
      SetEditorEnabled(false);
      return;
    default: SetEditorEnabled(false); return;
  }
  const store::EntryState& st = e.entry;
  // A record carrying one of these marks gets its ISBN put into the search field. The focus ends
  // there, so Enter starts the search directly.
  if ((st.forthcomingMark > 0 || st.noBibliographyMark > 0 || st.researchMark > 0) && !Eisbn->text().isEmpty())
    Ejan->setText(Eisbn->text());
  ui::ShowMessage(this, QStringLiteral("既登録の蔵書です。上書き修正が可能です。"));
  // From here on BtourokuClick accepts the record. The number field is locked until the record is
  // registered or cancelled, so the number shown and the loaded record cannot drift apart.
  loaded_ = true;
  Eznum->setEnabled(false);
  Bznumenter->setEnabled(false);
  Bopaccan->setEnabled(true);
  Ejan->setEnabled(true);
  Bjanenter->setEnabled(true);
  Bcancel->setEnabled(true);
  Ejan->setFocus();
}

// Saves the editor to the place it was loaded from. The result is cleared first, so a refusal or a
// failure is seen by the caller as 0.
void TKobetuDialog::BtourokuClick() {
  program_.kobetuResult = 0;
  correction::CorrectionEditor& e = program_.editor;
  // Nothing loaded in this showing: the editor's empty fields must not be written over the last material.
  if (!loaded_ || e.entry.place < 0) {
    ui::ShowMessage(this, QStringLiteral("修正する資料が読み込まれていません！\n登録番号を入力して下さい。"));
    return;
  }
  ReadEditor();
  e.entry.materialNumber = NumberValue(e.form.Eznum);
  QString message;
  const int rc = correction::SaveCorrectedRecord(program_.session, e, e.entry.placeFile, e.entry.placeRecord, 0, false, &message);
  // The dialog stays open and loaded_ stays true, so the user can shorten the text and register
  // again.
  if (rc == correction::kCorrectionTextTooLong) {
    ui::ShowMessage(this, message);
    return;
  }
  if (rc < 0) {
    // The log entry joins number and code with a comma, for instance "1234,-2". kobetuResult stays
    // 0.
    IkkatuLog(program_.session, 1, QStringLiteral("107010"), QStringLiteral("修正失敗"),
              QString::number(e.entry.materialNumber) + u',' + QString::number(rc));
  } else {
    program_.kobetuResult = 1;
  }
  // The record counts as finished; another save needs a new load.
  loaded_ = false;
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  if (ownEntry_) {
    ShowEditor();
    Eznum->setEnabled(true);
    Bznumenter->setEnabled(true);
  }
  if (isModal() || isVisible()) done(QDialog::Accepted);
}

// Drops the edited data and closes. The question is asked when entryChanged is set; without typed
// changes the data goes at once. Any answer but yes leaves the editor and its buttons as they
// were.
void TKobetuDialog::BcancelClick() {
  cancelMark_ = true;
  if (program_.editor.entryChanged &&
      ui::AskYesNo(this, QStringLiteral("登録中止の確認"), QStringLiteral("現在のデータを登録しません。よろしいか?")) != ui::Answer::Yes)
    return;
  store::SwitchEntryPage(program_.editor.form, program_.editor.entry, 2);
  program_.editor.entryChanged = false;
  ShowEditor();
  Pndllist->hide();
  Bopaccan->setEnabled(false);
  SetEditorEnabled(false);
  Bjanenter->setEnabled(false);
  // The registration and cancel buttons are opened again by FormActivate at the next showing, and
  // the search controls by OpenDialogMaterial.
  Btouroku->setEnabled(false);
  Bcancel->setEnabled(false);
  Ejan->setEnabled(false);
  Eznum->setEnabled(true);
  Bznumenter->setEnabled(true);
  loaded_ = false;
  program_.kobetuResult = 0;
  cancelMark_ = false;
  done(QDialog::Rejected);
}

// Ends the whole series: 9 tells the caller of ShowForRun to stop. It asks no question and leaves
// the editor's content alone.
void TKobetuDialog::BBcloseClick() {
  program_.kobetuResult = 9;
  done(QDialog::Rejected);
}

// Tidies one field when it is left: first the captured reading, then the split or the exchange of
// a separator. Page counts get "+", sizes "X" and years ".", so "xii,200" becomes "xii+200",
// "19*26" becomes "19X26" and "2001/5" becomes "2001.5".
void TKobetuDialog::FieldExit(QLineEdit* field) {
  // The exit that the focus change of "中止" makes does nothing; the ones after it act again.
  if (cancelMark_) {
    cancelMark_ = false;
    return;
  }
  // The full-width bar and slash. Their half-width forms do not split a field.
  const QChar bar(0xFF5C), slash(0xFF0F);
  // Readings captured while the name field was typed (setting 36) go into the reading field first.
  QLineEdit* readingOf = field == EbookN ? EbookY : field == EsrN ? EsrY : field == EwriterN ? EwriterY : field == EpubN ? EpubYomi : nullptr;
  if (readingOf && program_.terminal.hurigana36) {
    // A new reading is added after a full-width space and does not replace what is there. It comes
    // before the splits on purpose: a reading in EwriterY keeps the slash split below from
    // running, while for EpubN a part typed after the slash replaces the captured reading.
    const QString r = reading_->Finish();
    if (!r.isEmpty()) readingOf->setText(readingOf->text().isEmpty() ? r : readingOf->text() + QChar(0x3000) + r);
  }
  if (field == EbookN) SplitAt(EbookN, Ebook2N, bar, 999);
  else if (field == EbookY) SplitAt(EbookY, Ebook2Y, bar, 999);
  else if (field == EwriterN) {
    // The bar must be split before the slash. "甲／コウ｜乙／オツ" first gives "乙／オツ" to Ewriter2N, and
    // then "甲" stays with "コウ" in EwriterY. In the other order EwriterY would get "コウ｜乙／オツ".
    SplitAt(EwriterN, Ewriter2N, bar, 499);
    if (EwriterY->text().isEmpty()) SplitAt(EwriterN, EwriterY, slash, 499);
  } else if (field == EwriterY) {
    // After the split, so that just the first writer's reading counts: "アイウ｜エオ" leaves "アイウ" and
    // gives the book mark "アイ". Each exit from the field writes Etosyo again, over anything typed
    // there.
    SplitAt(EwriterY, Ewriter2Y, bar, 499);
    Etosyo->setText(EwriterY->text().left(2));
  } else if (field == EpubN) SplitAt(EpubN, EpubYomi, slash, 499);
  else if (field == Epage && !Epage->text().isEmpty()) Epage->setText(FixSeparator(Epage->text(), {u'/', u'*', u',', u' '}, u'+'));
  else if (field == Esize && !Esize->text().isEmpty()) Esize->setText(FixSeparator(Esize->text(), {u'*', u'/', u',', u' '}, u'X'));
  else if (field == EpubY && !EpubY->text().isEmpty()) EpubY->setText(FixSeparator(EpubY->text(), {u'/', u',', u' ', u'*'}, u'.'));
  else if (field == Ebunrui) EbunruiExit();
}

// Turns a class number beginning with E or C into the fixed number for picture books or
// picture-card shows. The first character alone decides, so "e", "E" and "E1" are all replaced.
// Full-width letters do not match.
void TKobetuDialog::EbunruiExit() {
  const QString t = Ebunrui->text();
  if (t.isEmpty()) return;
  const QChar c = t.at(0).toUpper();
  if (c != u'E' && c != u'C') return;
  const bool e = c == u'E';
  // A reference, so that a yes further down sets the switch of the letter in question. Once it is
  // on, the replacement is made without asking.
  bool& on = e ? bunE : bunC;
  const QString to = e ? QStringLiteral("E726") : QStringLiteral("C779.8");
  if (on) {
    Ebunrui->setText(to);
    return;
  }
  if (ui::AskYesNo(this, e ? QStringLiteral("Ｅ→絵本の置換設定") : QStringLiteral("Ｃ→紙芝居の置換設定"),
                   e ? QStringLiteral("絵本の置換を設定しますか？") : QStringLiteral("紙芝居の置換を設定しますか？")) == ui::Answer::Yes) {
    on = true;
    Ebunrui->setText(to);
    SaveIkkatuTerminalSettings(program_.session, program_.terminal, nullptr);
  } else {
    // On a no the field is emptied and takes the focus again, so the letter does not remain as a
    // class number.
    Ebunrui->clear();
    Ebunrui->setFocus();
  }
}

// Takes the bookshop chosen or typed in CBmise and copies its discount rate and both computation
// methods into the editor, then computes the prices.
void TKobetuDialog::SelectDialogBookshop() {
  ReadEditor();
  RegistrationForm& f = program_.editor.form;
  const int code = store::LeadingInt(f.CBmise.text);
  // Code 0 stands for no bookshop: the choice is cleared and the discount goes to 0, while the two
  // computation methods stay as they are.
  if (code == 0) {
    f.CBmise.Clear();
    f.Ewari = QStringLiteral("0");
  } else if (code < 0 || code >= f.CBmise.items.size() || code > frame::kMaxBookshopCode) {
    // An unusable code clears the text and leaves the rates and prices alone. The list size limits
    // what Select may take, and the highest code limits the index into the bookshop table.
    f.CBmise.text.clear();
    ShowEditor();
    return;
  } else {
    // The list is ordered by code, so the code is also the index: code 3 selects the item at index
    // 3.
    f.CBmise.Select(code);
    f.Ewari = QString::number(program_.mise.discountRate[code]);
    f.CBwsiki.Select(program_.mise.discountComputation[code]);
    f.CBzsiki.Select(program_.mise.taxComputation[code]);
  }
  // Must come before ComputePrices, which begins by reading the controls. Without it the old rate
  // on the screen would overwrite the bookshop's rate in the form.
  ShowEditor();
  ComputePrices();
  Ekprice->setFocus();
}

// Computes both prices from the list price, the two rates and the two methods. A method box whose
// text is not in its list passes index -1. The results go into the two controls alone; the form
// receives them at the next ReadEditor.
void TKobetuDialog::ComputePrices() {
  ReadEditor();
  RegistrationForm& f = program_.editor.form;
  store::PriceFields p;
  p.listPrice = f.Eteika;
  p.discountRate = f.Ewari;
  p.taxRate = f.Eszei;
  p.discountFormula = f.CBwsiki.itemIndex;
  p.taxRounding = f.CBzsiki.itemIndex;
  p.purchasePrice = f.Ekprice;
  const store::Prices prices = store::ComputePricesFromTeika(p);
  Ekprice->setText(prices.purchasePrice);
  Ezprice->setText(prices.taxedPrice);
}

// Renews the taxed price and leaves the purchase price as entered, which is why a typed purchase
// price or tax rate comes here and not to ComputePrices.
void TKobetuDialog::ComputeZeikomi() {
  ReadEditor();
  correction::ComputeZeikomiPrice(program_.editor);
  Ezprice->setText(program_.editor.form.Ezprice);
}

void TKobetuDialog::CBzyosekiClick() {
  ReadEditor();
  int& s = program_.editor.form.CBzyoseki;
  // Goes round 0, 1, 2, 0. A click in state 1 makes Qt remove the tick, but the state becomes 2
  // and ShowState puts the tick back with the other caption.
  s = (s + 1) % 3;
  // The entry keeps its own copy of the state, which must change together with the form's.
  program_.editor.entry.withdrawnState = static_cast<qint16>(s);
  ShowState();
}

// Mode 0 reads the preset file and stops, mode 1 reads and applies it, and any other mode, 2 in
// the calls here, applies what was read earlier. When the file cannot be read the box is unticked
// and the fields are left alone.
void TKobetuDialog::ApplyKobetuPresets(int mode) {
  if (mode == 0 || mode == 1) {
    presets_.clear();
    presetsLoaded_ = store::ReadKobetuDefaults(1, presets_) == 0;
    if (!presetsLoaded_) {
      const QSignalBlocker block(CBautokobetuload);
      CBautokobetuload->setChecked(false);
      return;
    }
    if (mode == 0) return;
  }
  if (!presetsLoaded_) return;
  ReadEditor();
  RegistrationForm& f = program_.editor.form;
  const QString bookshop = store::ApplyKobetuDefaults(f, presets_, false, program_.savedTaxRate);
  ShowEditor();
  // The preset bookshop is put into the control because SelectDialogBookshop reads the controls
  // first; set in the form alone it would be overwritten. The bookshop's rates then replace those
  // of the presets. The focus moves to Ekprice on the way, so callers set their own focus
  // afterwards.
  if (!bookshop.isEmpty()) {
    CBmise->setEditText(bookshop);
    SelectDialogBookshop();
  }
  ComputePrices();
}

void TKobetuDialog::BkobetukanClick() {
  ReadEditor();
  // Updated only when this save wrote the file (an older file being there says nothing).
  ui::ShowMessage(this, store::RewriteKobetuDefaults(program_.session, 1, store::KobetuSaveLines(program_.editor.form)) == 0
                            ? QStringLiteral("個別館１ファイルを更新しました。")
                            : QStringLiteral("設定を更新できませんでした！"));
}

// A server that was not asked keeps the mark it had, so the marks of an earlier step remain when
// the search goes on from the hit list.
void TKobetuDialog::ShowMarks(const weblookup::CascadeOutcome& o) {
  QLabel* marks[4] = {Lrt1, Lrt2, Lrt3, Lrt4};
  for (int i = 0; i < 4; ++i)
    if (o.asked[i] || o.marks[i] != weblookup::kMarkNotAsked) marks[i]->setText(o.marks[i]);
  if (o.showResearchButton) Bndlsai->show();
}

// Source 0 searches with Ejan, any other with the ISBN in the editor. The editor is opened before
// the code is checked, so with an empty code the user can go on typing by hand.
void TKobetuDialog::RunDialogLookupCascade(int source, int range) {
  if (cancelMark_) {
    cancelMark_ = false;
    return;
  }
  ReadEditor();
  const QString code = source == 0 ? Ejan->text() : Eisbn->text();
  SetEditorEnabled(true);
  PCbase->setCurrentIndex(0);
  PCkobetu->setCurrentIndex(0);
  if (code.isEmpty()) {
    EbookN->setFocus();
    return;
  }
  // The range and the outcome are kept in members because the search may pause at the hit list;
  // Bndl1OKClick goes on from them.
  lookupRange_ = range;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  lookup_ = program_.web.RunWebLookupCascade(code, range);
  // Restored before any message or list appears, so the wait cursor does not lie over something
  // the user must click. Each setOverrideCursor needs one restore.
  QApplication::restoreOverrideCursor();
  ShowMarks(lookup_);
  switch (lookup_.kind) {
    case weblookup::CascadeOutcome::kEmptyCode: EbookN->setFocus(); return;
    // Several hits end the search for now. All five rows are set each time, so rows left from an
    // earlier search are hidden when there are fewer hits.
    case weblookup::CascadeOutcome::kSeveralHits:
      for (int i = 0; i < 5; ++i) {
        const weblookup::SruHitRow& r = program_.web.SruHitRows[i];
        LndlRow[i]->setText(r.title + QStringLiteral("　") + r.series + QStringLiteral("　") + r.writer +
                            QStringLiteral("　") + r.publisher + QStringLiteral("　") + r.date);
        LndlRow[i]->setVisible(r.visible);
        BndlOK[i]->setVisible(r.visible);
      }
      Pndllist->show();
      Pndllist->raise();
      BndlOK[0]->setFocus();
      return;
    case weblookup::CascadeOutcome::kNothingFound: ui::ShowMessage(this, lookup_.message); return;
    case weblookup::CascadeOutcome::kFound: FinishDialogLookup(); return;
  }
}

// Goes on with the search from the stored outcome, using the chosen row, counted from 1. The tick
// in CBndlNO is passed along as the user's wish about the other servers.
void TKobetuDialog::Bndl1OKClick(int row) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const weblookup::CascadeOutcome o = program_.web.UseSruHitAndContinue(lookup_, row, lookupRange_, CBndlNO->isChecked());
  QApplication::restoreOverrideCursor();
  ShowMarks(o);
  if (o.kind == weblookup::CascadeOutcome::kFound) FinishDialogLookup();
  else ui::ShowMessage(this, o.message.isEmpty() ? QStringLiteral("検索できませんでした！") : o.message);
}

// Puts the found data into the editor. The fields are read first so that typed values the search
// does not fill survive the redraw, and the record text is built after the result is in the form.
void TKobetuDialog::FinishDialogLookup() {
  ReadEditor();
  RegistrationForm& f = program_.editor.form;
  const QString notice = weblookup::ShowWebResultOnForm(program_.web.result(), f);
  correction::BuildBsyosiFromEditor(program_.editor);
  // Must come before the presets: ApplyKobetuPresets starts with ReadEditor, which would otherwise
  // bring the old control texts back over the result just found.
  ShowEditor();
  if (!notice.isEmpty()) ui::ShowMessage(this, notice);
  if (autoLoad_) ApplyKobetuPresets(2);
  else if (program_.savedTaxRate >= 0) {
    // setText raises no textEdited, so the spin box is set by hand. Its handler then finds the
    // same number in the field and computes nothing.
    Eszei->setText(QString::number(program_.savedTaxRate));
    UDzei->setValue(program_.savedTaxRate);
  }
  // After the presets, so that a local class number that is already there is kept; just an empty
  // one is filled from the basic record.
  if (!Ebunrui->text().isEmpty() && Ebunrui2->text().isEmpty()) Ebunrui2->setText(Ebunrui->text());
  Bjanenter->setEnabled(false);
  Bopaccan->setEnabled(false);
  // The result was written by the program, which does not mark the editor changed, so it is done
  // here. Without it BcancelClick would drop the found data without asking.
  program_.editor.entryChanged = true;
  CBmise->setFocus();
}

// Gives up the search in favour of typing. The presets or the saved tax rate are applied as after
// a successful search, so both ways start from the same local values, and the mark makes
// BcancelClick ask.
void TKobetuDialog::BopaccanClick() {
  program_.editor.entryChanged = true;
  if (autoLoad_) ApplyKobetuPresets(2);
  else if (program_.savedTaxRate >= 0) {
    Eszei->setText(QString::number(program_.savedTaxRate));
    UDzei->setValue(program_.savedTaxRate);
  }
  Bjanenter->setEnabled(false);
  Bopaccan->setEnabled(false);
  EbookN->setFocus();
}

// Shows whatever text the save returns. savedTaxRate is the rate used for a material when the
// automatic presets are off; a negative value means that there is none.
void TKobetuDialog::BszeisaveClick() { ui::ShowMessage(this, SaveSystemTaxRate(Eszei->text(), program_.savedTaxRate)); }

}  // namespace lx::ikkatu
