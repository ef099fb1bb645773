#pragma once
// Readings of typed names from the input method. While a name field has the focus, every finished
// composition adds its reading to a buffer: the input method's pre-edit text as it stood before conversion
// (the last pre-edit that held only kana) is the reading of the committed text. Leaving the field turns the
// buffer into full-width katakana for the reading field. Kana committed as typed is its own reading; the last
// kana pre-edit stands for a converted text, a trailing Latin "n" the method had not yet turned into ん
// counting as ん.
#include <QObject>
#include <QString>

namespace lx::ui {

// Full-width katakana of a captured reading: half-width katakana (with their voiced and semi-voiced marks),
// hiragana and full-width katakana become full-width katakana; any other character leaves a full-width
// space; the text ends at "*". Empty when the result would exceed 298 characters or a mark follows a small
// kana or "ｰ".
QString ConvertImeReading(const QString& captured);

// True when the text is kana only (hiragana, katakana, half-width katakana, the long vowel mark).
bool IsKanaText(const QString& text);
// The kana a pre-edit stands for: the pre-edit itself when it is kana only, kana followed by a pending Latin
// "n" (half- or full-width) with that n as ん; empty otherwise.
QString KanaOfPreedit(const QString& preedit);

class ImeReadingCapture : public QObject {
  Q_OBJECT

 public:
  explicit ImeReadingCapture(QObject* parent = nullptr);

  // A name field received the focus: the buffer is emptied and capturing starts.
  void Begin();
  // The field is left: capturing ends; returns the converted reading (empty when nothing was captured).
  QString Finish();
  bool active() const { return active_; }
  // Adds the reading of one finished composition (the input method's pre-edit before conversion).
  void AddReading(const QString& reading);
  const QString& buffer() const { return buffer_; }

  // Watches a name field's input method events.
  void Watch(QObject* field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool active_ = false;
  QString buffer_;
  QString lastKanaPreedit_;
};

}  // namespace lx::ui
