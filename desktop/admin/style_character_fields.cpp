/*
 * Builds the controls for the colour style and the two character lists, fills them from the stored
 * parameters or from built-in defaults, and turns their contents back into settings. load and
 * settings share the same three key strings, so what is saved under them is found by the next
 * load. Nothing here writes to the store: settings only returns the list to its caller.
 */
#include "style_character_fields.h"

#include "desktop_program.h"
#include "desktop_form.h"
#include "desktop_state.h"

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>

namespace vandrel::desktop {

namespace {

const QString kStyle = QStringLiteral("Style application");
const QString kUnicode = QStringLiteral("Unicode characters");
const QString kAscii = QStringLiteral("Ascii characters");
// The two defaults line up position by position, ten characters each: the fourth, Ș, stands
// opposite S.
const QString kDefaultUnicode = QString::fromUtf8("ĂÂÎȘȚăâîșț");
const QString kDefaultAscii = QStringLiteral("AAISTaaist");

}  // namespace

// The controls are children of parent, which deletes them; the struct only keeps plain pointers.
StyleCharacterFields::StyleCharacterFields(QWidget* parent)
    : style(new QComboBox(parent)), unicode(new QPlainTextEdit(parent)), ascii(new QPlainTextEdit(parent))
{
    style->setObjectName(QStringLiteral("ComboBox1"));
    style->addItems({QStringLiteral("Stil albastru"), QStringLiteral("Stil gri"), QStringLiteral("Stil negru")});
    unicode->setObjectName(QStringLiteral("Memo1"));
    ascii->setObjectName(QStringLiteral("Memo2"));
    for (QPlainTextEdit* memo : {unicode, ascii})
        memo->setFixedHeight(2 * memo->fontMetrics().lineSpacing() + 12);
}

void StyleCharacterFields::load(DesktopState& state)
{
    style->setCurrentIndex(state.GetParam_Integer(kStyle, 0));
    unicode->setPlainText(state.GetParam_Memo(kUnicode, kDefaultUnicode));
    ascii->setPlainText(state.GetParam_Memo(kAscii, kDefaultAscii));
}

void StyleCharacterFields::setDefaults()
{
    style->setCurrentIndex(0);
    unicode->setPlainText(kDefaultUnicode);
    ascii->setPlainText(kDefaultAscii);
}

std::vector<SettingsStore::Setting> StyleCharacterFields::settings() const
{
    using Setting = SettingsStore::Setting;
    // currentIndex is -1 when nothing is selected; qMax then stores 0, the first style.
    return {Setting::integer(kStyle, qMax(0, style->currentIndex())), Setting::memo(kUnicode, unicodeChars()),
            Setting::memo(kAscii, asciiChars())};
}

QString StyleCharacterFields::unicodeChars() const { return unicode->toPlainText(); }
QString StyleCharacterFields::asciiChars() const { return ascii->toPlainText(); }

void showStyleSchedule(DesktopProgram& program)
{
    DesktopForm* form = program.window(QStringLiteral("StilAplicatie"));
    // A missing window, or one that is not a QDialog, makes this call do nothing.
    if (auto* dialog = form ? qobject_cast<QDialog*>(form->widget()) : nullptr)
        dialog->exec();
}

}  // namespace vandrel::desktop
