#pragma once
// Qt's own texts (the file dialog's captions and buttons, an edit field's right-click menu, the standard
// buttons) in Japanese, as every other text of the suite: Qt's Japanese translations (qtbase_ja.qm, from
// Qt's translations folder) are loaded into the application at its start, whatever the PC's locale, with
// Japanese for the few texts they leave in English (the print dialog's duplex options and page range, the colour
// dialog's HTML field, paper names), and Japanese is the default locale of Qt's widgets (a calendar's months).
class QCoreApplication;
class QTranslator;

namespace lx::ui {

// Installs Qt's Japanese translations into `app`; returns the translator (owned by `app`), or nullptr when
// the translations are not installed (Qt's texts then stay English).
QTranslator* LoadQtTranslations(QCoreApplication& app);

}  // namespace lx::ui
