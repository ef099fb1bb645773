/*
 * Collects the kana typed into name fields and turns it into full-width katakana. Begin opens a
 * capture, the event filter installed by Watch gathers readings from input method events, and
 * Finish converts and empties the buffer. Between pre-edits the filter remembers the last kana
 * form, because the commit itself may bring only converted text. Events outside Begin and Finish
 * are ignored.
 */
#include "ui/ImeReading.h"

#include <QEvent>
#include <QInputMethodEvent>

namespace lx::ui {
namespace {

// The position of a character here is its index into the three tables below, so all four must keep
// the same order.
const QString kHalf = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝｧｨｩｪｫｬｭｮｯｰ");
// Ends before the small kana and the long vowel mark, which take no voiced mark.
const QString kVoiced = QStringLiteral("アイヴエオガギグゲゴザジズゼゾダヂヅデドナニヌネノバビブベボマミムメモヤユヨラリルレロワヲン");
const QString kSemiVoiced =
    QStringLiteral("アイウエオガギグゲゴザジズゼゾダヂヅデドナニヌネノパピプペポマミムメモヤユヨラリルレロワヲン");
const QString kPlain =
    QStringLiteral("アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンァィゥェォャュョッー");
constexpr char16_t kVoicedMark = 0xFF9E;
constexpr char16_t kSemiVoicedMark = 0xFF9F;
constexpr int kMaxReading = 298;

bool IsHiragana(char16_t c) { return c >= 0x3041 && c <= 0x3096; }
// The middle dot U+30FB lies between the two ranges and is not counted as kana.
bool IsKatakana(char16_t c) { return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; }

}  // namespace

bool IsKanaText(const QString& text) {
  // Empty text is not kana, so an empty pre-edit never replaces a remembered one.
  if (text.isEmpty()) return false;
  for (QChar ch : text) {
    const char16_t c = ch.unicode();
    if (!IsHiragana(c) && !IsKatakana(c) && !kHalf.contains(ch) && c != kVoicedMark && c != kSemiVoicedMark)
      return false;
  }
  return true;
}

QString ConvertImeReading(const QString& captured) {
  QString out;
  const int n = static_cast<int>(captured.size());
  for (int i = 0; i < n; ++i) {
    const QChar ch = captured.at(i);
    if (ch == QLatin1Char('*')) break;
    const char16_t c = ch.unicode();
    if (IsHiragana(c)) {
      // The two blocks run in parallel 0x60 apart: あ U+3042 becomes ア U+30A2.
      out += QChar(static_cast<char16_t>(c + 0x60));
    } else if (IsKatakana(c)) {
      out += ch;
    } else if (const int k = static_cast<int>(kHalf.indexOf(ch)); k >= 0) {
      const char16_t next = i + 1 < n ? captured.at(i + 1).unicode() : 0;
      // A half-width mark is a character of its own, joined to the kana before it: ｶﾞ has index 5
      // and gives ガ, and the mark is skipped.
      if (next == kVoicedMark || next == kSemiVoicedMark) {
        if (k >= static_cast<int>(kVoiced.size())) return QString();
        out += (next == kVoicedMark ? kVoiced : kSemiVoiced).at(k);
        ++i;
      } else {
        out += kPlain.at(k);
      }
    } else {
      // A mark that follows no half-width kana also ends up here.
      out += QChar(0x3000);
    }
    // Checked before trailing spaces are cut, so those count towards the limit.
    if (out.size() > kMaxReading) return QString();
  }
  // The output ends after its last written character.
  while (out.endsWith(QChar(0x3000))) out.chop(1);
  return out;
}

ImeReadingCapture::ImeReadingCapture(QObject* parent) : QObject(parent) {}

void ImeReadingCapture::Begin() {
  active_ = true;
  buffer_.clear();
  lastKanaPreedit_.clear();
}

QString ImeReadingCapture::Finish() {
  active_ = false;
  const QString reading = buffer_.isEmpty() ? QString() : ConvertImeReading(buffer_);
  buffer_.clear();
  lastKanaPreedit_.clear();
  return reading;
}

void ImeReadingCapture::AddReading(const QString& reading) { buffer_ += reading; }

// One capture can watch several fields, but they share its buffer.
void ImeReadingCapture::Watch(QObject* field) { field->installEventFilter(this); }

QString KanaOfPreedit(const QString& preedit) {
  if (IsKanaText(preedit)) return preedit;
  // Kana with the Latin "n" the method has not yet turned into ん: the conversion reads it as ん.
  if (preedit.size() < 2) return QString();
  const QChar last = preedit.back();
  const bool pendingN = last == QLatin1Char('n') || last == QLatin1Char('N') || last == QChar(0xFF4E) || last == QChar(0xFF2E);
  const QString kana = preedit.first(preedit.size() - 1);
  // "かn" gives かん, while a lone "n" gives nothing.
  return pendingN && IsKanaText(kana) ? kana + QChar(0x3093) : QString();
}

bool ImeReadingCapture::eventFilter(QObject* watched, QEvent* event) {
  if (active_ && event->type() == QEvent::InputMethod) {
    const auto* e = static_cast<QInputMethodEvent*>(event);
    // Kanji pre-edits leave the last kana standing: after かん, a pre-edit and commit of 漢 add かん.
    if (const QString kana = KanaOfPreedit(e->preeditString()); !kana.isEmpty()) lastKanaPreedit_ = kana;
    if (!e->commitString().isEmpty()) {
      // Kana committed without conversion is its own reading; a converted text's reading is the last kana
      // pre-edit before it.
      AddReading(IsKanaText(e->commitString()) ? e->commitString() : lastKanaPreedit_);
      // Without this, a later commit that had no kana pre-edit would repeat the old reading.
      lastKanaPreedit_.clear();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace lx::ui
