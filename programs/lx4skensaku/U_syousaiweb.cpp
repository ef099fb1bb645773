// The record detail dialog's tab "他館所蔵状況": which schools of the group hold the title on show in the
// shared web holdings, and the borrowing request to one of them (the page of webholdingsview/).
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "U_syousai.h"
#include "frame/OpLog.h"
#include "platform/Clock.h"
#include "ui/MessageBox.h"
#include "ui/NamedControls.h"

namespace lx::skensaku {
namespace {
constexpr int kHoldingRows = 100;
}  // namespace

void TSyousaiDialog::BuildWebTab() {
  webholdingsview::WebSyozouPageTexts texts;
  texts.ownRowMessage = QStringLiteral("自館です");
  texts.requestHint = QStringLiteral("依頼の文面を編集して下さい。");
  texts.sendHint = QStringLiteral("依頼校に対して、借受の為のメッセージを送信します。");
  texts.cancelCaption = QStringLiteral("取り消し");
  texts.cancelHint = QStringLiteral("メッセージ送信を中止します。");
  TSweb = new webholdingsview::TWebSyozouPage(texts, kHoldingRows);
  TSweb->head->addWidget(Lselfsyozou = new QLabel);
  // The page calls this back for the request text, so the labels and the date are read at that
  // moment, not when the tab is built. The lambda captures this, so the page must not call it
  // after the dialog is gone.
  TSweb->requestLines = [this] {
    return weblookup::BorrowRequestText(program_.session.school.schoolName, TSweb->Lkariukekan->text(),
                                        TSweb->Lsiryou->text(), TSweb->Ltouroku->text(),
                                        weblookup::TodayText(platform::Today()));
  };
  PCbase->addTab(TSweb, QStringLiteral("他館所蔵状況"));

  connect(PCbase, &QTabWidget::currentChanged, this, &TSyousaiDialog::PCbaseChange);
  connect(TSweb->Birai, &QPushButton::clicked, this, &TSyousaiDialog::BiraiClick);
  LX_NAME_CONTROLS(Lselfsyozou);
}

QString TSyousaiDialog::WebBase() const {
  QString base = program_.session.school.webAddress;
  if (!base.isEmpty() && !base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base;
}

void TSyousaiDialog::PrepareWebHoldings() {
  const frame::SchoolValues& s = program_.session.school;
  // An empty web mode counts as forbidden just like "0", and makerWebDisabled overrides any mode.
  // ShowWebSyozou relies on this flag, so it refuses every fetch until this method has run.
  webPermission_ = !s.webMode.isEmpty() && s.webMode != QStringLiteral("0") && !program_.session.makerWebDisabled;
  if (!webPermission_) return;
  // Without group members the region list is not loaded either, but webPermission_ stays true.
  if (TSweb->LoadMembers(s.groupName) != 0) {
    ui::ShowMessage(this, QStringLiteral("所蔵データの共有館が設定されていません！\nWeb共有の設定が必要と思われます。"));
    return;
  }
  // Only a successful region download, result 0, is logged.
  if (TSweb->LoadRegions(WebBase(), s.groupName, s.schoolNumberText) == 0)
    frame::AppendOpLog(program_.session, 0, QStringLiteral("102005"), QStringLiteral("地域データダウンロード"), QStringLiteral("-"));
}

void TSyousaiDialog::PCbaseChange(int page) {
  // currentChanged fires for every tab, but only a switch to the holdings page starts a fetch. The
  // guard also ends the nested call that setCurrentIndex(0) causes below.
  if (PCbase->widget(page) != TSweb) return;
  TSweb->ClearGrid();
  TSweb->Lsiryou->setText(Field(QStringLiteral("EbookN")));
  // Ezenkoku is the preferred search key; EsyosiID is used only when it is empty. With both empty,
  // r becomes -1 and no fetch is tried.
  TSweb->Lzenkoku->setText(Field(QStringLiteral("Ezenkoku")).isEmpty() ? Field(QStringLiteral("EsyosiID"))
                                                                         : Field(QStringLiteral("Ezenkoku")));
  const int r = TSweb->Lzenkoku->text().isEmpty() ? -1 : ShowWebSyozou(TSweb->Lzenkoku->text());
  // ShowWebSyozou returns 0 or 9, so the negative case comes only from the empty key above. Either
  // failure returns the user to the first tab.
  if (r == 9) {
    ui::ShowMessage(this, QStringLiteral("Webとの通信が禁止されています！"));
    PCbase->setCurrentIndex(0);
  } else if (r < 0) {
    ui::ShowMessage(this, QStringLiteral("Webに所蔵データはありません！"));
    PCbase->setCurrentIndex(0);
  }
}

int TSyousaiDialog::ShowWebSyozou(const QString& id) {
  if (program_.session.makerWebDisabled || !webPermission_) return 9;
  // The "no record" text and the empty number are set before the fetch, so a failed fetch, or
  // holdings without the own school, cannot leave the previous title's values on show.
  Lselfsyozou->setText(QStringLiteral("WEBへの所蔵記録なし"));
  TSweb->Ltouroku->clear();
  if (TSweb->FetchHoldings(WebBase(), id) != 0) return 9;
  // Every school of the holdings is listed, one without a member line with an empty number.
  const QString own = TSweb->FillGrid(program_.session.school.schoolNumber, true);
  // FillGrid returns the own school's registration number, empty when there is none. It is also
  // kept in Ltouroku because the request text quotes it.
  if (!own.isEmpty()) {
    Lselfsyozou->setText(QStringLiteral("WEB所蔵 登録済み　登録番号：") + own);
    TSweb->Ltouroku->setText(own);
  }
  return 0;
}

void TSyousaiDialog::BiraiClick() {
  const int own = program_.session.school.schoolNumber;
  // Numbers below 1000 are padded to three digits: 7 gives "007", while 1000 stays "1000".
  const QString sender = own >= 1000 ? QString::number(own) : QStringLiteral("%1").arg(own, 3, 10, QLatin1Char('0'));
  // One stamp is taken for the message file, the address and the kept copy, so all three refer to
  // the same request; calling Now() again could give them different values.
  const QString stamp = weblookup::RequestStamp(platform::Now(), true);
  const QStringList lines = TSweb->Mirai->toPlainText().split(QLatin1Char('\n'));
  // The message file has to exist before the address is opened. If writing fails, nothing is sent
  // and the edited text stays in Mirai for another try.
  if (weblookup::WriteWebMessageFile(sender, stamp, lines) != 0) {
    ui::ShowMessage(this, QStringLiteral("仮ファイルを作成できませんでした！"));
    return;
  }
  const QString address = weblookup::BorrowRequestAddress(WebBase(), TSweb->Lkariukesnum, sender, stamp);
  TSweb->Lsendurl->setText(address);
  OpenLink(address);
  weblookup::KeepSentRequest(program_.session.school.schoolNumberText, stamp, lines);
  // The text was copied into lines before this, so clearing it loses nothing. With Birai disabled,
  // a second click cannot send the same request again.
  TSweb->Mirai->clear();
  TSweb->Lkariukekan->clear();
  TSweb->Birai->setEnabled(false);
}

}  // namespace lx::skensaku
