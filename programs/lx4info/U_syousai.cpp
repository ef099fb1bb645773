#include "U_syousai.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/CommaText.h"
#include "platform/Launch.h"
#include "ui/HeaderFit.h"
#include "ui/FormEvents.h"
#include "ui/FormScaler.h"
#include "ui/Gestures.h"
#include "ui/GridPainter.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"
#include "ui/WindowPlace.h"

namespace lx::info {

namespace {
enum FieldKind { kEdit = 0, kMemo = 1, kCombo = 2 };
}

TSyousaiDialog::TSyousaiDialog(CInfo& program, QWidget* parent) : QDialog(parent), program_(program) {
  setObjectName(QStringLiteral("TSyousaiDialog"));
  setWindowTitle(QStringLiteral("インフォメーション・書誌詳細"));
  resize(1002, 583);
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto label = [this](const QString& name, const QString& text) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    labels_.insert(name, l);
    return l;
  };
  head->addWidget(label(QStringLiteral("Ltitle"), QStringLiteral("資料詳細")));
  head->addWidget(label(QStringLiteral("Lkey"), QStringLiteral("検索キー：")));
  head->addWidget(Lkeyword = label(QStringLiteral("Lkeyword"), QStringLiteral("＊＊＊")));
  head->addWidget(label(QStringLiteral("Ltbangou"), QStringLiteral("登録番号：")));
  head->addWidget(Lznum = label(QStringLiteral("Lznum"), QStringLiteral("0")));
  head->addStretch();
  head->addWidget(Image1 = label(QStringLiteral("Image1"), QStringLiteral("→ ←")));
  Image1->setToolTip(QStringLiteral("Windows Touch&Gesture のスペースです。Gesture= → ←　動作＝タブページの切り替え"));
  Image1->hide();
  // The record place, on its panel (hidden in the Jr mode).
  Pweb = new QFrame;
  Pweb->setObjectName(QStringLiteral("Pweb"));
  auto* pweb = new QHBoxLayout(Pweb);
  pweb->setContentsMargins(0, 0, 0, 0);
  pweb->addWidget(label(QStringLiteral("LsentoryCaption"), QStringLiteral("書誌エントリー番号：")));
  pweb->addWidget(Lsentory = label(QStringLiteral("Lsentory"), QString()));
  head->addWidget(Pweb);
  head->addWidget(BBclose = new QPushButton(QStringLiteral("閉じる")));
  BBclose->setObjectName(QStringLiteral("BBclose"));
  top->addLayout(head);

  PCbase = new QTabWidget;
  PCbase->setObjectName(QStringLiteral("PCbase"));
  auto page = [this](const QString& name, const QString& caption) {
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* columns = new QHBoxLayout(w);
    // The long pages stand in two columns, so that the dialog reads whole at its design size.
    const int n = name == QLatin1String("TSkihon") || name == QLatin1String("TSkobetu") ? 2 : 1;
    for (int i = 0; i < n; ++i) {
      auto* form = new QFormLayout;
      columns->addLayout(form, 1);
      forms_[w].append(form);
    }
    PCbase->addTab(w, caption);
    return w;
  };
  TSkihon = page(QStringLiteral("TSkihon"), QStringLiteral("　基本書誌　"));
  TSsyousai = page(QStringLiteral("TSsyousai"), QStringLiteral("詳細基本書誌"));
  TSweb = page(QStringLiteral("TSweb"), QStringLiteral("他館所蔵状況"));
  TSkobetu = page(QStringLiteral("TSkobetu"), QStringLiteral("個別館書誌"));
  struct F {
    QWidget* page;
    const char* label;
    const char* labelName;
    const char* name;
    int kind;
  };
  const F fields[] = {
      {TSkihon, "書名：", "Lbn1", "EbookN", kEdit},
      {TSkihon, "書名ヨミ：", "Lby1", "EbookY", kEdit},
      {TSkihon, "シリーズ：", "Lsr", "EsrN", kEdit},
      {TSkihon, "シリーズヨミ：", "Lsy", "EsrY", kEdit},
      {TSkihon, "著者：", "Lwn1", "EwriterN", kEdit},
      {TSkihon, "著者ヨミ：", "Lwy1", "EwriterY", kEdit},
      {TSkihon, "出版者：", "Lpubn", "EpubN", kEdit},
      {TSkihon, "出版年：", "Lpuby", "EpubY", kEdit},
      {TSkihon, "分類番号：", "Lbun", "Ebunrui", kEdit},
      {TSkihon, "定価：", "Ltpr", "Eteika", kEdit},
      {TSkihon, "ページ数：", "Lpage", "Epage", kEdit},
      {TSkihon, "サイズ：", "Lsize", "Esize", kEdit},
      {TSkihon, "版別：", "Lhan", "Ehanb", kEdit},
      {TSkihon, "ＩＳＢＮ：", "Lisbn", "Eisbn", kEdit},
      {TSkihon, "全国書誌番号：", "Lzenkokuno", "Ezenkoku", kEdit},
      {TSkihon, "書誌ID：", "Lsyosiid", "EsyosiID", kEdit},
      {TSkihon, "別置名：", "Lbetu", "CBbetu", kCombo},
      {TSkihon, "書棚名：", "Ltana", "CBtana", kCombo},
      {TSkihon, "禁帯/可貸：", "Lkinka", "CBkinka", kCombo},
      {TSsyousai, "書名２：", "Lbn2", "Ebook2N", kEdit},
      {TSsyousai, "書名２ヨミ：", "Lby2", "Ebook2Y", kEdit},
      {TSsyousai, "著者2：", "Lwn2", "Ewriter2N", kEdit},
      {TSsyousai, "著者2ヨミ：", "Lwy2", "Ewriter2Y", kEdit},
      {TSsyousai, "原書：", "Lgentyo", "Egensyo", kEdit},
      {TSsyousai, "件名：", "Lken", "EkenmeiN", kEdit},
      {TSsyousai, "件名ヨミ：", "Lkenyomi", "EkenmeiY", kEdit},
      {TSsyousai, "内容注記：", "Lnaiyou", "Mnaiyou", kMemo},
      {TSsyousai, "収録作品：", "Lsyuuroku", "Msyuuroku", kMemo},
      {TSsyousai, "著者詳細：", "Ltyosya", "Mtyosya", kMemo},
      {TSsyousai, "一般注記：", "Ltyuuki", "Mtyuuki", kMemo},
      {TSkobetu, "購入書店：", "Lmise", "CBmise", kCombo},
      {TSkobetu, "購入価格：", "Lkprice", "Ekprice", kEdit},
      {TSkobetu, "消費税：", "Lszei", "Eszei", kEdit},
      {TSkobetu, "税込価格：", "Lzprice", "Ezprice", kEdit},
      {TSkobetu, "原簿番号：", "Lgenbo", "Egenbo", kEdit},
      {TSkobetu, "割引率：", "Lwari", "Ewari", kEdit},
      {TSkobetu, "分類番号（個別館）：", "Lbunrui2", "Ebunrui2", kEdit},
      {TSkobetu, "受入種別：", "Lsyubetu", "CBsyubetu", kCombo},
      {TSkobetu, "図書記号：", "Ltosyo", "Etosyo", kEdit},
      {TSkobetu, "支出費目：", "Lhimoku", "CBhimoku", kCombo},
      {TSkobetu, "資料種別：", "Lsiryou2", "CBsiryou", kCombo},
      {TSkobetu, "受入年月日：", "Lukey", "Eukey", kEdit},
      {TSkobetu, "所属教科名：", "Lkyouka", "CBkyouka", kCombo},
      {TSkobetu, "複本グループ番号：", "Lhukuref", "CBhukuref", kCombo},
      {TSkobetu, "複本番号：", "Lhukuhon", "CBhukuhon", kCombo},
      {TSkobetu, "Web公開：", "Lweb", "CBweb", kCombo},
  };
  for (const F& f : fields) {
    QWidget* w = Add(f.page, QString::fromUtf8(f.label), QString::fromLatin1(f.name), f.kind);
    Q_UNUSED(w);
    QFormLayout* form = FormOf(w);
    if (auto* l = qobject_cast<QLabel*>(form->labelForField(w))) {
      l->setObjectName(QString::fromLatin1(f.labelName));
      labels_.insert(l->objectName(), l);
    }
  }
  for (const char* hidden : {"Ezenkoku", "EsyosiID", "Mtyuuki"}) {
    QWidget* w = fields_.value(QString::fromLatin1(hidden));
    QFormLayout* form = FormOf(w);
    if (QWidget* l = form->labelForField(w)) l->hide();
    w->hide();
  }
  qobject_cast<QComboBox*>(fields_.value(QStringLiteral("CBkinka")))->addItems({QStringLiteral("可貸"), QStringLiteral("禁帯")});
  qobject_cast<QComboBox*>(fields_.value(QStringLiteral("CBsiryou")))
      ->addItems({QStringLiteral("図書"), QStringLiteral("雑誌"), QStringLiteral("AV")});
  qobject_cast<QComboBox*>(fields_.value(QStringLiteral("CBweb")))
      ->addItems({QStringLiteral("0:公開しない"), QStringLiteral("1:表示"), QStringLiteral("2:閲覧"), QStringLiteral("3:貸出")});
  QFormLayout* kihon = forms_[TSkihon].last();
  Lkasidasi = label(QStringLiteral("Lkasidasi"), QStringLiteral("貸し出されていません"));
  Lkasidasi->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
  Lkasidasi->setWordWrap(true);
  kihon->addRow(QStringLiteral("この本の貸し出し状況："), Lkasidasi);
  kihon->addRow(Bhenkou = new QPushButton(QStringLiteral("この書誌を変更する")));
  Bhenkou->setObjectName(QStringLiteral("Bhenkou"));
  QFormLayout* web = forms_[TSweb].first();
  web->addRow(QStringLiteral("検索地域："), Add(TSweb, QString(), QStringLiteral("CBtiiki"), kCombo));
  SGdata = new QTableWidget(100, 10);
  SGdata->setObjectName(QStringLiteral("SGdata"));
  // The columns past the five captioned ones get an empty heading, not the grid's own column number.
  SGdata->setHorizontalHeaderLabels({QStringLiteral("学校番号："), QStringLiteral("館　名："), QStringLiteral("登録番号："),
                                     QStringLiteral("参照："), QStringLiteral("地域："), QString(), QString(), QString(),
                                     QString(), QString()});
  SGdata->verticalHeader()->hide();
  const int widths[] = {47, 151, 69, 53, 40};
  for (int c = 0; c < 5; ++c) SGdata->setColumnWidth(c, widths[c]);
  ui::WidenColumnsToHeader(SGdata);  // "学校番号：" and "地域：" need more than their design widths
  web->addRow(QStringLiteral("所蔵館一覧："), SGdata);
  // The borrow request panel: what is asked for, the request text and the question.
  Pirai = new QFrame;
  Pirai->setObjectName(QStringLiteral("Pirai"));
  Pirai->setFrameShape(QFrame::Panel);
  auto* pirai = new QFormLayout(Pirai);
  const struct {
    const char* caption;
    const char* name;
  } requestRows[] = {{"借受館：", "Lkariukekan"}, {"資料名：", "Lsiryou"}, {"登録番号：", "Ltouroku"}, {"全国書誌番号：", "Lzenkoku"}};
  for (const auto& r : requestRows)
    pirai->addRow(label(QString::fromLatin1(r.name) + QStringLiteral("Caption"), QString::fromUtf8(r.caption)),
                  label(QString::fromLatin1(r.name), QString()));
  Mirai = new QPlainTextEdit;
  Mirai->setObjectName(QStringLiteral("Mirai"));
  Mirai->setMaximumHeight(60);
  pirai->addRow(label(QStringLiteral("MiraiCaption"), QStringLiteral("依頼文：")), Mirai);
  pirai->addRow(label(QStringLiteral("Liraiquestion"), QStringLiteral("この資料の借り受けを、Webから依頼しますか？")));
  auto* iraiButtons = new QHBoxLayout;
  iraiButtons->addWidget(Birai = new QPushButton(QStringLiteral("依頼する")));
  iraiButtons->addWidget(Bcan = new QPushButton(QStringLiteral("取り消し")));
  iraiButtons->addStretch();
  pirai->addRow(iraiButtons);
  web->addRow(Pirai);
  web->addRow(Bkihonset = new QPushButton(QStringLiteral("確認")));
  // The holding page's three setting buttons, which do nothing.
  QFormLayout* kobetu = forms_[TSkobetu].last();
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(QStringLiteral("設定"));
    b->setObjectName(QStringLiteral("Bset%1").arg(i + 1));
    kobetu->addRow(b);
  }
  LX_NAME_CONTROLS(Birai, Bcan, Bkihonset);
  top->addWidget(PCbase);

  connect(BBclose, &QPushButton::clicked, this, &QDialog::close);
  connect(Bhenkou, &QPushButton::clicked, this, &TSyousaiDialog::BhenkouClick);
  connect(Bcan, &QPushButton::clicked, Mirai, &QPlainTextEdit::clear);
  connect(PCbase->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
    QTimer::singleShot(0, this, [this, index] { PCbaseChange(index); });
  });
  gestures = new ui::GestureArea(this, {ui::sgiLeft, ui::sgiRight, ui::sgiChevronDown, ui::sgiSemiCircleRight,
                                        ui::sgiSemiCircleLeft, ui::sgiCheck});
  connect(gestures, &ui::GestureArea::Gesture, this, &TSyousaiDialog::FormGesture);
  auto* scaler = new ui::FormScaler(this, QSize(1002, 583));
  connect(scaler, &ui::FormScaler::ExitResize, this, &TSyousaiDialog::ResizeKit1ExitResize);
  auto* events = new ui::FormEvents(this);
  connect(events, &ui::FormEvents::Activate, this, &TSyousaiDialog::FormActivate);
  events->closeQuery = [this] { return FormCloseQuery(); };
  // FormCreate: the design size is the lower bound of zooming; the Jr mode offers no other libraries' tab.
  design_ = size();
  if (program_.jrMode) {
    PCbase->setTabVisible(PCbase->indexOf(TSweb), false);
    Pweb->hide();
  }
  ui::CenterOnScreen(this);
}

QWidget* TSyousaiDialog::Add(QWidget* page, const QString& labelText, const QString& name, int kind) {
  QWidget* w = nullptr;
  if (kind == kMemo) w = new QPlainTextEdit;
  else if (kind == kCombo) {
    auto* c = new QComboBox;
    c->setEditable(true);
    w = c;
  } else {
    w = new QLineEdit;
  }
  w->setObjectName(name);
  fields_.insert(name, w);
  if (!labelText.isEmpty()) {
    const QList<QFormLayout*>& forms = forms_[page];
    // Two columns: the first takes the first half of the page's fields.
    const int split = page == TSkihon ? 10 : 8;
    QFormLayout* form = forms.size() > 1 && forms.first()->rowCount() >= split ? forms.last() : forms.first();
    form->addRow(labelText, w);
  }
  return w;
}

QFormLayout* TSyousaiDialog::FormOf(QWidget* field) const {
  for (auto it = forms_.constBegin(); it != forms_.constEnd(); ++it)
    for (QFormLayout* form : *it)
      if (form->labelForField(field)) return form;
  return nullptr;
}

QString TSyousaiDialog::Field(const QString& name) const {
  if (auto* l = labels_.value(name)) return l->text();
  QWidget* w = fields_.value(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return QString();
}

void TSyousaiDialog::SetField(const QString& name, const QString& value) {
  if (auto* l = labels_.value(name)) return l->setText(value);
  QWidget* w = fields_.value(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(value);
  else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(value);
  else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(value);
}

void TSyousaiDialog::ClearSyousaiFields() {
  for (auto it = fields_.constBegin(); it != fields_.constEnd(); ++it) {
    if (auto* e = qobject_cast<QLineEdit*>(*it)) e->clear();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(*it)) m->clear();
    else if (auto* c = qobject_cast<QComboBox*>(*it)) {
      c->setCurrentIndex(-1);
      c->setEditText(QString());
    }
  }
  for (const char* name : {"Lkeyword", "Lznum", "Lsentory", "Lkariukekan", "Lsiryou", "Ltouroku", "Lzenkoku"})
    labels_.value(QString::fromLatin1(name))->clear();
}

void TSyousaiDialog::ShowDetail(const search::KioskDetail& basic, const search::DetailFields& holding) {
  for (auto it = basic.fields.constBegin(); it != basic.fields.constEnd(); ++it) SetField(it.key(), it.value());
  for (auto it = holding.constBegin(); it != holding.constEnd(); ++it) SetField(it.key(), it.value());
}

void TSyousaiDialog::ShowPage(QWidget* page) {
  PCbase->setCurrentWidget(page);
}

void TSyousaiDialog::FormActivate() {
  if (program_.session.touchMode == 1) Image1->show();
  gestures->setActive(program_.session.touchMode == 1);
  PCbase->setTabVisible(PCbase->indexOf(TSkobetu), program_.adminMode);
  // Changing a record is staff work: pupils do not see the button.
  Bhenkou->setVisible(program_.adminMode);
  ShowPage(TSkihon);
  PlaceKioskWindow(program_.windows, kSyousaiWindow, this);
}

bool TSyousaiDialog::FormCloseQuery() {
  LeaveKioskDialog(program_, kSyousaiWindow, this, closed);
  return true;
}

void TSyousaiDialog::FormGesture(int gesture) {
  if (CloseOnGesture(this, gesture)) return;
  switch (gesture) {
    case ui::sgiLeft:
    case ui::sgiRight: {
      QWidget* now = PCbase->currentWidget();
      if (now == TSkobetu) return;
      QList<QWidget*> order = {TSkihon, TSsyousai};
      if (!program_.jrMode) order.append(TSweb);
      const int at = std::max(0, static_cast<int>(order.indexOf(now)));
      const int n = static_cast<int>(order.size());
      ShowPage(order[(at + (gesture == ui::sgiLeft ? 1 : n - 1)) % n]);
      return;
    }
    default:
      ui::ZoomOrRowGesture(this, gesture, design_);
  }
}

void TSyousaiDialog::PCbaseChange(int page) {
  if (PCbase->widget(page) != TSweb) return;
  SGdata->clearContents();
  SetField(QStringLiteral("Lsiryou"), Field(QStringLiteral("EbookN")));
  const QString zenkoku = Field(QStringLiteral("Ezenkoku"));
  SetField(QStringLiteral("Lzenkoku"), zenkoku.isEmpty() ? Field(QStringLiteral("EsyosiID")) : zenkoku);
  ui::ShowMessage(this, QStringLiteral("Webに所蔵データはありません！"));
  ShowPage(TSkihon);
}

void TSyousaiDialog::BhenkouClick() {
  // Changing a record is staff work: only in the administrator mode, never on a read-only terminal.
  if (!program_.adminMode) return;
  if (program_.session.readOnly) {
    ui::ShowMessage(this, kReadonlyRefusal);
    return;
  }
  const int n = platform::FieldInt(Lznum->text());
  if (n <= 0) {
    ui::ShowMessage(this, QStringLiteral("登録番号を確認して下さい！"));
    return;
  }
  platform::StartProgram(QStringLiteral("lx4ztouroku"), QString::number(n), platform::StartKind::Wait);
}

void TSyousaiDialog::ResizeKit1ExitResize(double x, double y) {
  ui::RescaleGrid(SGdata, QSize(386, 290), {47, 151, 69, 53, 40}, 18, x, y);
  ui::WidenColumnsToHeader(SGdata);
}

void TSyousaiDialog::SetDefaultSyousaiTexts() {
  for (const ScreenText& t : SyousaiTexts()) {
    if (t.control.isEmpty()) setWindowTitle(t.jr);
    else if (QWidget* page = findChild<QWidget*>(t.control); page && PCbase->indexOf(page) >= 0)
      PCbase->setTabText(PCbase->indexOf(page), t.jr);
    else if (auto* l = labels_.value(t.control)) l->setText(t.jr);
    else if (t.control == QLatin1String("BBclose")) BBclose->setText(t.jr);
  }
}

void TSyousaiDialog::SetCustomSyousaiTexts(const SettingsTable& table) {
  for (const ScreenText& t : SyousaiTexts()) {
    const QString text = t.code == 0 ? t.jr : table.value(t.code);
    if (t.control.isEmpty()) setWindowTitle(t.jr);
    else if (QWidget* page = findChild<QWidget*>(t.control); page && PCbase->indexOf(page) >= 0)
      PCbase->setTabText(PCbase->indexOf(page), text);
    else if (auto* l = labels_.value(t.control)) l->setText(text);
    else if (t.control == QLatin1String("BBclose")) BBclose->setText(text);
  }
}

}  // namespace lx::info
