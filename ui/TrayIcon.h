#pragma once
// The program's icon in the desktop's notification area, with its tip and balloon messages.
//
// Where the desktop has no notification area (or in headless tests) nothing shows, but the icon still
// records what it was asked to show, so a test can read it back.
#include <QIcon>
#include <QObject>
#include <QString>

class QSystemTrayIcon;

namespace lx::ui {

enum class BalloonIcon { None, Info, Warning, Error };

struct Balloon {
  QString title;
  QString text;
  BalloonIcon icon = BalloonIcon::Info;
  int timeoutMs = 10000;
};

class TrayIcon : public QObject {
  Q_OBJECT

 public:
  TrayIcon(const QIcon& icon, const QString& tip, QObject* parent = nullptr);
  ~TrayIcon() override;

  // True when the desktop has a notification area.
  static bool Available();

  void Show();
  void Hide();
  void SetTip(const QString& tip);
  void ShowBalloon(const Balloon& balloon);

  QString tip() const { return tip_; }
  bool visible() const { return visible_; }
  // The last balloon shown, and how many were shown.
  const Balloon& lastBalloon() const { return last_; }
  int balloons() const { return balloons_; }

 signals:
  void BalloonClicked();
  void Clicked();
  void DoubleClicked();

 private:
  QSystemTrayIcon* tray_;
  QString tip_;
  bool visible_ = false;
  Balloon last_;
  int balloons_ = 0;
};

}  // namespace lx::ui
