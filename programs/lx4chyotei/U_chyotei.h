#pragma once
// The schedule alarm viewer's window: today's alarm message, with the button that clears it. On a day
// without alarm the program ends without showing anything.
#include <QMainWindow>
#include <QStringList>

#include "frame/ProgramInfo.h"
#include "frame/Session.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lx::chyotei {

inline const QString kChyoteiCaption = QStringLiteral("LXBASEV4･スケジュール");

// Single instance "lx4chyotei009"; no log, no launch record.
const frame::ProgramInfo& ChyoteiProgramInfo();

// MakeTodayTexts: "2016/12/10" and "20161210".
void MakeTodayTexts(const QDate& today, QString& dateText, QString& dateKey);

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);

  QLabel* Lyoteidate = nullptr;
  QLabel* Label1 = nullptr;
  QPlainTextEdit* Mmsg = nullptr;
  QPushButton* Balarmkaizyo = nullptr;
  QPushButton* BBclose = nullptr;
  QString Lalmdate;

  // True when today has no alarm: the program ends at once.
  bool ended() const { return ended_; }

  void FormActivate();
  void BalarmkaizyoClick();
  void Label1Click();

 private:
  frame::Session session_;
  QStringList alarms_;
  QString todayText_;
  bool ended_ = false;
};

}  // namespace lx::chyotei
