#pragma once
// The my-page login panel of the new-arrivals and lending pages: user ID, account name and password, Enter
// moving from field to field, "開く" handing the three texts on and "中止" emptying them.
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace lx::info {

class TMypageLogin : public QWidget {
  Q_OBJECT

 public:
  TMypageLogin(QWidget* parent, const QRect& at);

  // BBmypageClick: the fields emptied, the panel shown, the focus in Eid.
  void Open();
  // BmypagecanClick.
  void Cancel();
  // BmypageokClick: the panel hidden, then `opened` with the three texts.
  void Accept();

  std::function<void(const QString& id, const QString& account, const QString& password)> opened;

  QLineEdit* Eid = nullptr;
  QLineEdit* Euser = nullptr;
  QLineEdit* Epass = nullptr;
  QPushButton* Bmypageok = nullptr;
  QPushButton* Bmypagecan = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace lx::info
