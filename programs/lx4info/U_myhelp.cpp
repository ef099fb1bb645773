/*
 * Builds a fixed window of help sentences, stacked in reading order on one coloured panel, with a
 * close button below them. All the work happens in the constructor; afterwards the window is shown
 * and hidden, and the help button of the my-page dialog brings it to the front.
 */
#include "U_myhelp.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lx::info {

TMyhelpDialog::TMyhelpDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TMyhelpDialog"));
  setWindowTitle(QStringLiteral("マイページの使い方"));
  resize(883, 591);
  move(960, 0);
  auto* top = new QVBoxLayout(this);
  auto* panel = new QFrame;
  // Auto-fill makes the panel paint its own palette background; without it the colour set below
  // would not appear.
  panel->setAutoFillBackground(true);
  QPalette p = panel->palette();
  // The colour is one number with red in the lowest byte: 11598798 is 0xB0FBCE, which gives red
  // 206, green 251 and blue 176.
  p.setColor(QPalette::Window, QColor(11598798 & 0xFF, (11598798 >> 8) & 0xFF, (11598798 >> 16) & 0xFF));
  panel->setPalette(p);
  auto* texts = new QVBoxLayout(panel);
  const struct {
    const char* name;
    const char* colour;
    const char* text;
  } lines[] = {
      {"Label2", "black", "①最初にマイページを開いた時、必ずパスワードを変更してください。パスワードがユーザー名（アカウント名）と同じ場合は、マイページへの読書記録の自動保存は行われません。"},
      {"Label3", "red", "ID番号とユーザー名には、秘密性はありません。パスワードが唯一、あなたのプライバシーを護ります。"},
      {"Label5", "red", "また、パスワードを忘れると、マイページにアクセスできなくなるので、注意してください。"},
      {"Label1", "black", "②カウンターから借りた本は、自動的に読書記録としてマイページに追加されます。また、マイページを開いて、記録されたデータを削除したり、感想などのメモを記入したりできます。"},
      {"Label6", "red", "マイページは、あなた以外の人は、開くことはできません。"},
      {"Label4", "black", "③マイページへは、図書館からの貸出以外で読書した本も、読書記録として追加することができます。"},
      {"Label7", "maroon", "読書記録の追加方法："},
      {"Label8", "blue", "・マイページで、「登録番号」（バーコード番号）を指定して本を探して追加する。"},
      {"Label9", "blue", "・マイページで、「タイトルなど」で検索して、一覧から本を探して追加する。"},
      {"Label10", "blue", "いったん読書記録に本を追加してから、感想などのメモを記録することができます。"},
      {"Label11", "black", "④読書記録は、ファイル出力を行うことで、データを取り出すことができます。"},
      {"Label13", "blue", "マイページから、＜ファイル出力＞ボタンをクリックして、場所とファイル名を指定して出力します。"},
      {"Label12", "black", "⑤卒業後は、図書館の管理者が卒業生の全てのマイページを削除しますが、自分自身でいつでもマイページの全データを削除することができます。"},
      {"Label14", "blue", "マイページのデータを削除すると、マイページは使えなくなります。もし、再度利用する場合は、アカウントを再作成する必要があるので、図書館の先生に相談してください。"},
      {"Label15", "red", "⑥マイページでの情報の追加・変更・削除は、＜保存してログアウト＞ボタンをクリックしなければ、有効になりません。保存しないでログアウトすると、変更は反映されませんので、ご注意ください。"},
  };
  // The array order is the order on screen; the numbers in the object names do not follow it.
  for (const auto& l : lines) {
    auto* label = new QLabel(QString::fromUtf8(l.text));
    label->setObjectName(QString::fromLatin1(l.name));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(l.colour)));
    texts->addWidget(label);
  }
  top->addWidget(panel);
  top->addWidget(BBclose = new QPushButton(QStringLiteral("閉じる")));
  BBclose->setObjectName(QStringLiteral("BBclose"));
  // Hiding keeps the window and its labels alive, so the same object can be shown again.
  connect(BBclose, &QPushButton::clicked, this, &QDialog::hide);
}

}  // namespace lx::info
