#include "ui/TrayIcon.h"

#include <QSystemTrayIcon>

namespace lx::ui {
namespace {

QSystemTrayIcon::MessageIcon QtIcon(BalloonIcon icon) {
  switch (icon) {
    case BalloonIcon::Info: return QSystemTrayIcon::Information;
    case BalloonIcon::Warning: return QSystemTrayIcon::Warning;
    case BalloonIcon::Error: return QSystemTrayIcon::Critical;
    case BalloonIcon::None: break;
  }
  return QSystemTrayIcon::NoIcon;
}

}  // namespace

TrayIcon::TrayIcon(const QIcon& icon, const QString& tip, QObject* parent)
    : QObject(parent), tray_(new QSystemTrayIcon(icon, this)), tip_(tip) {
  tray_->setToolTip(tip);
  connect(tray_, &QSystemTrayIcon::messageClicked, this, &TrayIcon::BalloonClicked);
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) emit Clicked();
    if (reason == QSystemTrayIcon::DoubleClick) emit DoubleClicked();
  });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::Available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void TrayIcon::Show() {
  visible_ = true;
  tray_->show();
}

void TrayIcon::Hide() {
  visible_ = false;
  tray_->hide();
}

void TrayIcon::SetTip(const QString& tip) {
  tip_ = tip;
  tray_->setToolTip(tip);
}

void TrayIcon::ShowBalloon(const Balloon& balloon) {
  last_ = balloon;
  ++balloons_;
  if (visible_ && Available()) tray_->showMessage(balloon.title, balloon.text, QtIcon(balloon.icon), balloon.timeoutMs);
}

}  // namespace lx::ui
