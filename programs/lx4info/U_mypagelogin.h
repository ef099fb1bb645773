#pragma once
// The my-page login panel of the new-arrivals and lending pages: user ID, account name and password, Enter
// moving from field to field, "開く" handing the three texts on and "中止" emptying them.
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace lx::info {

// The rules of the search page's my-page login fields (the other pages' panel below moves on at every Enter).
struct MypageLoginFields {
  QLineEdit *id, *user, *pass;
  QPushButton* ok;
  // "開く": false, with the focus in the first empty field (ID, account name, password), until all three hold
  // a text.
  bool Filled() const;
  // Enter in `field`: the ID and the account name move on to the next field once they hold a text; the
  // password, once it holds one, goes to the first empty field or clicks "開く". False for another field.
  bool Enter(const QObject* field) const;
};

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
