#pragma once

// Qt's own words in a desktop program's windows, in the interface language:
// the buttons of the message boxes (Da, Nu, OK, Anulează, Detalii…) from
// the interface texts, since Qt ships no Romanian; and Qt's own catalogue
// of the language where Qt ships one (Hebrew, German, ...), for the file
// dialogs and whatever button a language's texts leave empty.

#include "language_table.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <array>
#include <memory>

namespace vandrel::desktop {

class QtWords {
public:
    QtWords();
    ~QtWords();
    QtWords(const QtWords&) = delete;
    QtWords& operator=(const QtWords&) = delete;

    // Installs the words of the language named languageName (the line of
    // ID0000) with the message list's button captions on the application;
    // again after each language pass.
    void apply(const QString& languageName, const std::array<QString, kMessageCount>& messages);

    // The file of Qt's catalogue in use; empty for none.
    const QString& catalogue() const { return catalogue_; }

private:
    class Buttons;
    std::unique_ptr<Buttons> buttons_;
    std::unique_ptr<QTranslator> qt_;
    QString catalogue_;
};

// The locale whose language a language's own name (or its English one)
// names, "Română" or "עברית"; the C locale for a name Qt does not know.
QLocale localeNamed(const QString& languageName);

}  // namespace vandrel::desktop
