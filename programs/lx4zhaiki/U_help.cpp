/*
 * Builds the help window and ties its check box to a flag file whose existence alone carries the
 * setting. ShowAtStart sets the box from the file and shows the window when the box is clear;
 * FormClose brings the file into line with the box when the window is closed.
 */
#include "U_help.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SettingsText.h"
#include "ui/WindowPlace.h"

namespace lx::zhaiki {

THelpDialog::THelpDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("このメニューについて"));
  setModal(false);
  auto* v = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto* inner = new QWidget(scroll);
  auto* iv = new QVBoxLayout(inner);
  // The texts are narrow literals, which is why each passes through fromUtf8 before it becomes a
  // label.
  for (const char* text :
       {"◆除籍・破棄・廃棄の意味", "◇蔵書の除籍",
        "「除籍」は、蔵書点検で初めて不明になった資料に、一時的に「不在」のマークを詰めます。本が見つかれば、「除籍」を解除して、通常の状態に戻します。",
        "◇蔵書の破棄",
        "「破棄」は、資料の登録データを完全に消去します。間違った番号にデータ登録してしまった場合などに破棄します。　破棄した登録番号は、他の資料の登録に再利用できます。",
        "参考：破棄と同時に、別の登録番号にデータを移動することもできます。", "◇蔵書の廃棄",
        "出納手続きに従って、蔵書を廃棄処理します。廃棄したデータは、「廃棄統計」と「廃棄履歴」として記録されます。　破棄した登録番号は、他の資料の登録に再利用できます。",
        "注意：既に作成したインデックスは、上記の処理では削除できません。｛インデックス再構築｝を実行して下さい。",
        "◆蔵書廃棄の手順", "※　「簡易廃棄」は、以下の手順をふまない廃棄方法です。", "◇廃棄理由と期日の指定",
        "廃棄理由と処理方法をリストから撰び、廃棄期日を設定します。", "◇廃棄予定資料の選択",
        "今回の処理で廃棄する資料のリストを作成します。", "◇廃棄予定ファイルの作成",
        "新しく廃棄予定ファイルを作成する場合は「新規作成」、既にある予定ファイルを利用する場合は「更新ファイル選択」を撰んで下さい。",
        "◇廃棄の実行", "ここまでの設定に従って、廃棄書類を出力するとともに、廃棄を実行します。"}) {
    auto* l = new QLabel(QString::fromUtf8(text), inner);
    l->setWordWrap(true);
    iv->addWidget(l);
  }
  scroll->setWidget(inner);
  v->addWidget(scroll);
  CBnext = new QCheckBox(QStringLiteral("次回から自動表示しない"), this);
  CBnext->setObjectName(QStringLiteral("CBnext"));
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Bclose"));
  v->addWidget(CBnext);
  v->addWidget(close);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  // finished is emitted for the button, the title bar and Esc alike, so the box is stored however
  // the window is closed.
  connect(this, &QDialog::finished, this, &THelpDialog::FormClose);
  resize(560, 520);
}

void THelpDialog::ShowAtStart() {
  CBnext->setChecked(QFile::exists(platform::MapPath(kHelpFlagPath)));
  if (!CBnext->isChecked()) ui::BringToFront(this);
}

void THelpDialog::FormClose() {
  const QString native = platform::MapPath(kHelpFlagPath);
  // Existence is read once, before either branch changes it. When file and box already agree,
  // neither branch runs and the disk is left alone.
  const bool exists = QFile::exists(native);
  if (exists && !CBnext->isChecked()) QFile::remove(native);
  if (!exists && CBnext->isChecked()) {
    platform::MakeFolders(platform::MapPath(QStringLiteral("C:\\LX4LENV")));
    platform::SaveTextLines(native, {QStringLiteral("lx4zhaiki_helpdialog")});
  }
}

}  // namespace lx::zhaiki
