/*
 * Describes four phonebook windows as constant records, so that what differs between them is data:
 * table, dialog, caption numbers, menu item names and a few switches. Each accessor builds its
 * record on the first call and hands out the same object from then on, so references to it stay
 * valid and nothing can be changed through them.
 */
#include "agenda_member.h"

namespace vandrel::desktop {

using Alignment = AgendaMember::TitleAlignment;

// The only record marked personal. Its table is also named in the SQL of TUtilizatori, which
// deletes a user's contacts from PersonalAgenda by the key in C20, so a new table name here has to
// be carried over there.
const AgendaMember& AgendaMember::Agenda1()
{
    // Designated initializers must follow the order in which the fields are declared, so a new
    // field goes in the same place in all four records.
    static const AgendaMember m{.form = QStringLiteral("Agenda1"),
                                .caption = QString::fromUtf8(" Agenda personală"),
                                .helpContext = 110,
                                .dataSetName = QStringLiteral("TBAgendaPersonala"),
                                .table = QStringLiteral("PersonalAgenda"),
                                .code = QStringLiteral("1"),
                                .dialog = QStringLiteral("AddEditContacte1"),
                                .addCaption = 26,
                                .editCaption = 27,
                                .deleteAllQuestion = 29,
                                .titleAlignment = Alignment::ForceRightToLeft,
                                .statusText = true,
                                .temporary = false,
                                .personal = true,
                                .separatorBeforeExport = false,
                                .deleteItem = QStringLiteral("Stergecontact1"),
                                .closeItem = QStringLiteral("inchide1")};
    return m;
}

// The only record that asks for a separator before the export item. Its caption numbers run on, 45
// to add, 46 to edit and 47 for the delete-all question, whereas the first record uses 26, 27 and
// 29.
const AgendaMember& AgendaMember::Agenda2()
{
    // The item names differ in case between records: "stergecontact1" here, "Stergecontact1" in
    // the other three. QString compares case-sensitively by default, so a lookup must use the
    // exact spelling.
    static const AgendaMember m{.form = QStringLiteral("Agenda2"),
                                .caption = QString::fromUtf8(" Agenda internă"),
                                .helpContext = 120,
                                .dataSetName = QStringLiteral("TBAgendaInterna"),
                                .table = QStringLiteral("InternalAgenda"),
                                .code = QStringLiteral("2"),
                                .dialog = QStringLiteral("AddEditContacte2"),
                                .addCaption = 45,
                                .editCaption = 46,
                                .deleteAllQuestion = 47,
                                .titleAlignment = Alignment::ForceRightToLeft,
                                .statusText = true,
                                .temporary = false,
                                .personal = false,
                                .separatorBeforeExport = true,
                                .deleteItem = QStringLiteral("stergecontact1"),
                                .closeItem = QStringLiteral("inchide1")};
    return m;
}

// The only record whose titles follow the RightAlignment choice; the two before it use
// ForceRightToLeft. Its numbers are 48, 49 and 50.
const AgendaMember& AgendaMember::Agenda3()
{
    // "Inchide1" has a capital here and in the fourth record, but a small first letter in the
    // first two.
    static const AgendaMember m{.form = QStringLiteral("Agenda3"),
                                .caption = QString::fromUtf8(" Agenda comună"),
                                .helpContext = 130,
                                .dataSetName = QStringLiteral("TBAgendaComuna"),
                                .table = QStringLiteral("CommonAgenda"),
                                .code = QStringLiteral("3"),
                                .dialog = QStringLiteral("AddEditContacte3"),
                                .addCaption = 48,
                                .editCaption = 49,
                                .deleteAllQuestion = 50,
                                .titleAlignment = Alignment::RightAlignment,
                                .statusText = true,
                                .temporary = false,
                                .personal = false,
                                .separatorBeforeExport = false,
                                .deleteItem = QStringLiteral("Stergecontact1"),
                                .closeItem = QStringLiteral("Inchide1")};
    return m;
}

// The odd one out: the only record marked temporary, the only one without status text, and the
// only one whose title alignment is MainWindow. It still has its own table, dialog and numbers, 51
// to 53, like the others.
const AgendaMember& AgendaMember::Agenda4()
{
    static const AgendaMember m{.form = QStringLiteral("Agenda4"),
                                .caption = QString::fromUtf8(" Agenda temporară"),
                                .helpContext = 140,
                                .dataSetName = QString(),
                                .table = QStringLiteral("Temporar"),
                                .code = QStringLiteral("4"),
                                .dialog = QStringLiteral("AddEditContacte4"),
                                .addCaption = 51,
                                .editCaption = 52,
                                .deleteAllQuestion = 53,
                                .titleAlignment = Alignment::MainWindow,
                                .statusText = false,
                                .temporary = true,
                                .personal = false,
                                .separatorBeforeExport = false,
                                .deleteItem = QStringLiteral("Stergecontact1"),
                                .closeItem = QStringLiteral("Inchide1")};
    return m;
}

}  // namespace vandrel::desktop
