/*
 * Keeps up to two translators installed on the application: one answering button captions from the
 * interface texts, and behind it Qt's catalogue for the language, if one loads. apply() takes both
 * off and installs them again in that order of priority, so it can be repeated at each language
 * change.
 */
#include "qt_words.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace vandrel::desktop {

// Qt asks a translator for each caption as it makes a button: a standard
// button's in the context "QPlatformTheme" ("OK", "&Yes", ...), a message
// box's details button in "QMessageBox". A null answer leaves the caption
// to the next translator, and at last to Qt's English.
class QtWords::Buttons : public QTranslator {
public:
    // Indexed by the msg:: numbers and filled by apply(); until then the entries are null and
    // translate() answers nothing.
    std::array<QString, kMessageCount> messages;

    // A QTranslator without a loaded file counts as empty, and installing an empty one sends no
    // language change event. This one has its texts in messages instead.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        static const struct {
            const char* context;
            const char* source;
            int entry;
        } captions[] = {
            {"QPlatformTheme", "&Yes", msg::kYes},    {"QPlatformTheme", "Yes", msg::kYes},
            {"QPlatformTheme", "&No", msg::kNo},      {"QPlatformTheme", "No", msg::kNo},
            {"QPlatformTheme", "OK", msg::kOk},       {"QPlatformTheme", "Cancel", msg::kCancel},
            {"QMessageBox", "Show Details...", msg::kShowDetails},
            {"QMessageBox", "Hide Details...", msg::kHideDetails},
        };
        if (!context || !sourceText)
            return QString();
        for (const auto& c : captions)
            if (qstrcmp(context, c.context) == 0 && qstrcmp(sourceText, c.source) == 0) {
                const QString& caption = messages[size_t(c.entry)];
                // An empty string that is not null would count as an answer and leave the button
                // blank.
                return caption.isEmpty() ? QString() : caption;
            }
        return QString();
    }
};

QtWords::QtWords() : buttons_(std::make_unique<Buttons>()) {}

QtWords::~QtWords() = default;

QLocale localeNamed(const QString& languageName)
{
    const QString name = languageName.trimmed();
    if (name.isEmpty())
        return QLocale::c();
    for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        if (l.language() != QLocale::C &&
            (name.compare(l.nativeLanguageName(), Qt::CaseInsensitive) == 0 ||
             name.compare(QLocale::languageToString(l.language()), Qt::CaseInsensitive) == 0))
            return QLocale(l.language());
    return QLocale::c();
}

void QtWords::apply(const QString& languageName, const std::array<QString, kMessageCount>& messages)
{
    // Installed last, the interface texts are asked first.
    QCoreApplication::removeTranslator(buttons_.get());
    if (qt_)
        QCoreApplication::removeTranslator(qt_.get());
    // Cleared before the new load, so a language without a catalogue does not keep the previous
    // one.
    qt_.reset();
    catalogue_.clear();
    const QLocale locale = localeNamed(languageName);
    if (locale.language() != QLocale::C) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            catalogue_ = qt->filePath();
            QCoreApplication::installTranslator(qt.get());
            // The move hands over ownership only; the translator stays at the address just
            // installed.
            qt_ = std::move(qt);
        }
    }
    // Set before installing, since the install can make widgets ask for their captions at once.
    buttons_->messages = messages;
    QCoreApplication::installTranslator(buttons_.get());
}

}  // namespace vandrel::desktop
