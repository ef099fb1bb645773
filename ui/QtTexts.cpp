#include "ui/QtTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

namespace lx::ui {
namespace {

// Japanese for what Qt's own translations leave in English where the suite shows it: the print dialog's
// duplex options and page range, the colour dialog's HTML field, the page setup's paper names. It answers
// those texts only (empty for any other), and is asked before Qt's translations, which give them unchanged.
class UntranslatedTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/, int /*n*/) const override {
    static const QHash<QString, QString> texts = {
        {QStringLiteral("QColorDialog|&HTML:"), QStringLiteral("HTML(&H):")},
        {QStringLiteral("QPrintSettingsOutput|Pages"), QStringLiteral("ページ指定")},
        {QStringLiteral("QPrintSettingsOutput|Off"), QStringLiteral("なし")},
        {QStringLiteral("QPrintSettingsOutput|Long side binding"), QStringLiteral("長辺とじ")},
        {QStringLiteral("QPrintSettingsOutput|Short side binding"), QStringLiteral("短辺とじ")},
        {QStringLiteral("QPrintSettingsOutput|Double Sided Printing"), QStringLiteral("両面印刷")},
    };
    const QString key = QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(source);
    if (const auto it = texts.constFind(key); it != texts.constEnd()) return *it;
    if (qstrcmp(context, "QPageSize") == 0) return PaperName(QString::fromUtf8(source));
    return {};
  }

 private:
  // A paper's name with its English words in Japanese ("A4 Plus": "A4 プラス"); empty when it has none.
  static QString PaperName(QString name) {
    static const QList<QPair<QString, QString>> words = {
        {QStringLiteral("Double Postcard"), QStringLiteral("往復はがき")}, {QStringLiteral("Postcard"), QStringLiteral("はがき")},
        {QStringLiteral("Envelope"), QStringLiteral("封筒")},  {QStringLiteral("Plus"), QStringLiteral("プラス")},
        {QStringLiteral("Extra"), QStringLiteral("エクストラ")}, {QStringLiteral("Rotated"), QStringLiteral("横")},
        {QStringLiteral("Transverse"), QStringLiteral("横")},  {QStringLiteral("Letter"), QStringLiteral("レター")},
        {QStringLiteral("Legal"), QStringLiteral("リーガル")},  {QStringLiteral("Executive"), QStringLiteral("エグゼクティブ")},
        {QStringLiteral("Tabloid"), QStringLiteral("タブロイド")}, {QStringLiteral("Ledger"), QStringLiteral("レジャー")},
        {QStringLiteral("Small"), QStringLiteral("スモール")},  {QStringLiteral("Oversize"), QStringLiteral("オーバーサイズ")},
        {QStringLiteral("Custom"), QStringLiteral("ユーザー定義")}};
    bool changed = false;
    for (const auto& [english, japanese] : words) {
      const QRegularExpression word(QStringLiteral("\\b") + english + QStringLiteral("\\b"));
      if (!name.contains(word)) continue;
      name.replace(word, japanese);
      changed = true;
    }
    return changed ? name : QString();
  }
};

}  // namespace

QTranslator* LoadQtTranslations(QCoreApplication& app) {
  // Qt's own widgets (a calendar's month menu, dates) speak Japanese whatever the PC's locale.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  // Translators are asked last installed first: the texts Qt's translations give in English (their own source)
  // before those translations, which answer everything else.
  QCoreApplication::installTranslator(translator);
  QCoreApplication::installTranslator(new UntranslatedTexts(&app));
  return translator;
}

}  // namespace lx::ui
