// The main window's last step: the discard documents and the bulk discard of the file in hand.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "DiscardDocuments.h"
#include "DiscardRun.h"
#include "FormParts.h"
#include "U_zhaiki.h"
#include "platform/Clock.h"
#include "platform/CommaText.h"
#include "ui/MessageBox.h"
#include "ui/SpreadsheetPrint.h"

namespace lx::zhaiki {

namespace {
const QString kConfirmCaption = QStringLiteral("廃棄の確認");

// An entry of the execution list as a material number: -1 when it is none.
int EntryNumber(const QString& entry) {
  bool ok = false;
  const int n = entry.trimmed().toInt(&ok);
  return ok ? n : -1;
}

// The run-time library's conversion error of a text that is not a whole number.
QString ConversionErrorText(const QString& text) { return QStringLiteral("'%1' は整数ではありません。").arg(text); }

// The message naming the items a run left in the collection because they are lent or reserved, at most
// twenty lines and the count of the others.
QString KeptForLendingText(const QStringList& kept) {
  constexpr int kShown = 20;
  QString text = QStringLiteral("貸出中・予約中の資料は廃棄しませんでした！");
  for (qsizetype i = 0; i < kept.size() && i < kShown; ++i) text += QLatin1Char('\n') + kept[i];
  if (kept.size() > kShown) text += QStringLiteral("\nほか %1 件").arg(kept.size() - kShown);
  return text;
}
}  // namespace

void TMainForm::BdatadeleteClick() {
  const int row = LBselsiryou->currentRow();
  if (row < 0) return;
  delete LBselsiryou->takeItem(row);
  Bdatadelete->setEnabled(false);
  // A refused lock leaves the file as it was, without a message.
  SaveHaikiYoteiFile(program_.session, Lselfname->text(), BuildYoteiHeader(CurrentHeader()), executionEntries(), false);
}

void TMainForm::RBprintClick() {
  CBpre->setEnabled(true);
}

void TMainForm::RBfileClick() {
  CBpre->setChecked(false);
  CBpre->setEnabled(false);
}

void TMainForm::BukagaiClick() {
  DocumentInput in;
  in.entries = executionEntries();
  in.dateText = Ehaikidate->text();
  in.reasonText = ReasonText();
  in.processText = ProcessText();
  in.himokuChoices = program_.himokuChoices;
  in.todayText = MakeTodayTexts(platform::Today()).dateText;
  in.preview = CBpre->isChecked();
  QString bad;
  if (RBprint->isChecked()) {
    const int rc = WriteDiscardDocuments(in, 1, QString(), &bad);
    if (rc == -4) {
      ui::ShowMessage(this, QStringLiteral("受入日が正しくない資料があります！ ") + bad);
      return;
    }
    if (rc != 0) {
      ui::ShowMessage(this, QStringLiteral("仮ファイルを出力できませんでした！"));
      return;
    }
    ui::OpenPrintWorkbook(this, kDocWorkbook, 0);
    return;
  }
  outputName_.clear();
  outputName_ = AskOutputPath(this);
  if (outputName_.isEmpty()) return;
  const int rc = WriteDiscardDocuments(in, 0, outputName_, &bad);
  if (rc == -4) {
    ui::ShowMessage(this, QStringLiteral("受入日が正しくない資料があります！ ") + bad);
  } else if (rc != 0) {
    ui::ShowMessage(this, QStringLiteral("出力できませんでした！"));
  } else {
    ui::ShowMessage(this, outputName_ + QStringLiteral("　に出力しました。"));
  }
}

void TMainForm::BhaikiClick() {
  frame::Session& session = program_.session;
  const QString detail = Lselfname->text();
  if (Ehaikidate->text().isEmpty()) {
    ui::ShowMessage(this, QStringLiteral("廃棄年月日が設定されていません！"));
    return;
  }
  DiscardParams params;
  params.header = haikiInfo_;
  params.reason = ReasonIndex() >= 0 ? ReasonIndex() : 4;
  params.process = ProcessIndex() >= 0 ? ProcessIndex() : 4;
  params.cAsPictureBook = true;
  params.lendingRootMoved = program_.lendingRootMoved;
  if (ParseDiscardDate(Ehaikidate->text(), &params.discardDate, &params.discardYear) != 0) {
    ui::ShowMessage(this, QStringLiteral("廃棄年月日が不正です！"));
    return;
  }
  if (ui::AskYesNo(this, kConfirmCaption, QStringLiteral("一括廃棄してよろしいか？")) != ui::Answer::Yes) return;
  ZhaikiLog(session, 0, 4, QStringLiteral("一括廃棄実行"), detail);
  const QByteArray today = platform::Today().toString(QStringLiteral("yyyyMMdd")).toLatin1();
  int count = 0;
  const auto goOn = [this](const QStringList& questions) {
    bool on = true;
    for (const QString& q : questions) {
      if (ui::AskYesNo(this, kConfirmCaption, q) != ui::Answer::Yes) on = false;
    }
    return on;
  };
  // The items left in the collection for their loans or reservations, "<number>：<reason>".
  QStringList kept;
  // The items left in the collection whose discard files still count them, "<number>：<files>".
  QStringList notTakenBack;
  const auto tellKept = [&] {
    if (!kept.isEmpty()) ui::ShowMessage(this, KeptForLendingText(kept));
    if (!notTakenBack.isEmpty()) ui::ShowMessage(this, NotTakenBackText(notTakenBack));
  };
  for (int row = 0; row < LBselsiryou->count(); ++row) {
    QListWidgetItem* entry = LBselsiryou->item(row);
    if (entry->text().startsWith(QLatin1Char('*'))) continue;  // discarded by an earlier run
    const int n = EntryNumber(entry->text());
    if (n < 0) {
      // The run ends here, without its closing message and log line.
      ui::ShowMessage(this, ConversionErrorText(entry->text()));
      tellKept();
      return;
    }
    const DiscardResult r = DiscardOneItem(session, n, params, today, goOn);
    if (!r.notTakenBack.isEmpty()) {
      notTakenBack << MaterialText(n) + QStringLiteral("：") + r.notTakenBack.join(QStringLiteral("・"));
      ZhaikiLog(session, 1, 25, QStringLiteral("廃棄記録取消失敗！"), notTakenBack.last());
    }
    switch (r.outcome) {
      case DiscardOutcome::kNotFound:
        continue;
      case DiscardOutcome::kKeptForLending:
        kept << MaterialText(n) + QStringLiteral("：") + LendingRefusalReason(r.lending);
        ZhaikiLog(session, 1, 24, QStringLiteral("貸出中・予約中のため中止"), kept.last());
        continue;
      case DiscardOutcome::kStopped:
        ZhaikiLog(session, 1, 5, QStringLiteral("廃棄記録失敗！"), QStringLiteral("廃棄統計ファイル作成失敗"));
        continue;
      case DiscardOutcome::kMarkFailed:
        ZhaikiLog(session, 1, 6, QStringLiteral("廃棄失敗！"), QString::number(r.mark));
        continue;
      case DiscardOutcome::kDiscarded:
        break;
    }
    if (r.groupFailed()) {
      ZhaikiLog(session, 1, 23, QStringLiteral("複本グループ更新失敗！"),
                MaterialText(n) + QLatin1Char(',') + QString::number(r.group));
      ui::ShowMessage(this, QStringLiteral("複本グループファイルを更新できませんでした！zn=") + MaterialText(n) +
                                QStringLiteral(" (") + QString::number(r.group) + QLatin1Char(')'));
    }
    entry->setText(QLatin1Char('*') + entry->text());
    ++count;
  }
  tellKept();
  ui::ShowMessage(this, QString::number(count) + QStringLiteral(" 件廃棄しました。"));
  ZhaikiLog(session, 0, 7, QStringLiteral("一括廃棄終了！"), QString::number(count) + QStringLiteral(" 件処理完了"));
}

void TMainForm::BfinishClick() { Psakusei.SetOpen(false); }

}  // namespace lx::zhaiki
