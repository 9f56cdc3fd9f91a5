/*
 * Shows one of the user's six stored history lists at a time and lets its entries be opened,
 * repeated or cleared. A list travels from a column of the Users row through ReadHistory and
 * HistoryItems into the phone list, and showFirst then selects its first entry and loads that
 * entry's contact into the details panel. Each item carries its key, phonebook, number, name and
 * company as data, so later clicks work from the item and not from the stored column. The
 * controller keeps last_selection, which tells Recall, AskClear and the clearing step which list
 * is meant, and contactMissing_, which tells SelectedContact whose name to use. Create has to run
 * before the handlers, since it sets the menu state and the first list.
 */
#include "call_log.h"

#include "contact_action_panel.h"
#include "contained.h"
#include "page_texts.h"
#include "phone_frame.h"
#include "phonebook_list.h"

#include "bracket_record.h"
#include "data_connection.h"
#include "server_controller.h"
#include "user_session.h"

#include "webforms/basic_controls.h"
#include "webforms/html.h"
#include "webforms/popup_dialog.h"

#include <QSqlQuery>

namespace vandrel::pages {

using core::TIWUserSession;

namespace {

// The recall and clear texts, and the slots without a text of their own.
constexpr int kSlotDelete = 26;
constexpr int kSlotContacts = 30;
constexpr int kSlotRecall = 58;
constexpr int kSlotAttention = 68;
constexpr int kSlotDialExtension = 71;

// Indexed by last_selection, so the order here must match the cases in Recall and the menu's list
// numbers less one. The numbers are slots of the page's texts: 58 is "Recall" and 59 "Resend",
// while 31 to 36 are the clear questions.
const CallLogList kLists[] = {
    {kHistoryGsm, "icon_phone.png", 58, 31},     {kHistorySms, "icon_SMS.png", 59, 32},
    {kHistoryEmail, "icon_mail.png", 59, 33},    {kHistoryCti, "icon_CTI_phone.png", 58, 34},
    {kHistoryFaceTime, "icon_facetime.png", 58, 35}, {kHistorySkype, "icon_skype.png", 58, 36},
};

}  // namespace

const CallLogList& CallLogListAt(int selection)
{
    // A selection outside 0 to 5, such as -1 or 6, falls back to the GSM list, so the reference is
    // valid for every argument.
    return kLists[selection >= 0 && selection < 6 ? selection : 0];
}

std::vector<webforms::PhoneListItem> HistoryItems(const QString& column, const QString& picture)
{
    std::vector<webforms::PhoneListItem> items;
    for (const QString& line : HistoryLines(column)) {
        const HistoryEntry e = ReadHistoryLine(line);
        // Without a number there is nothing to repeat, so such a line gets no entry; item
        // positions may therefore differ from line positions in the column.
        if (e.number.isEmpty())
            continue;
        webforms::PhoneListItem it;
        it.caption = e.name;
        it.notes = e.dateTime + QLatin1Char('\n') + e.number + QLatin1Char('\n') + e.company;
        it.detail = true;
        it.image = picture;
        // The order must follow kEntryKey to kEntryCompany, because every handler reads these
        // values by those positions.
        it.data = QStringList{e.key, e.phonebook, e.number, e.name, e.company};
        items.push_back(std::move(it));
    }
    return items;
}

std::optional<QString> ReadHistory(const QString& userCnp, int kind)
{
    const QString column = HistoryColumn(kind);
    if (column.isEmpty() || !core::DataConnection)
        return std::nullopt;
    core::DbOperation op = core::DataConnection->database();
    if (!op.ok())
        return std::nullopt;
    QSqlQuery q = op.query();
    // A column name cannot be a bound parameter, so it is put into the statement text. It must
    // come from HistoryColumn and not from page input; the user's key is bound.
    q.prepare(QStringLiteral("SELECT %1 FROM Users WHERE CNP = ?").arg(column));
    q.addBindValue(userCnp);
    if (!op.exec(q) || !q.next())
        return std::nullopt;
    // A NULL column reads as an empty string, so a user without history gets an empty list, while
    // nullopt is kept for a missing row or a failure.
    return q.value(0).toString();
}

bool ClearHistory(const QString& userCnp, int kind)
{
    const QString column = HistoryColumn(kind);
    if (column.isEmpty() || !core::DataConnection)
        return false;
    core::DbOperation op = core::DataConnection->database();
    if (!op.ok())
        return false;
    QSqlQuery q = op.query();
    q.prepare(QStringLiteral("UPDATE Users SET %1 = '' WHERE CNP = ?").arg(column));
    q.addBindValue(userCnp);
    // An UPDATE that matches no row still succeeds, so the row count is what tells a missing user
    // from a cleared column.
    return op.exec(q) && q.numRowsAffected() > 0;
}

ContactLookup ReadContact(const QString& key, const QString& phonebookCode)
{
    // Only a single digit counts as a code: "2" gives 2, while "", "12" and "x" give -1.
    const int code = phonebookCode.size() == 1 ? phonebookCode.at(0).digitValue() : -1;
    const QString table = PhonebookTable(code);
    ContactLookup out;
    if (table.isEmpty() || !core::DataConnection)
        return out;
    core::DbOperation op = core::DataConnection->database();
    if (!op.ok())
        return out;
    QStringList columns;
    for (int k = 0; k < kContactFields; ++k)
        columns << QStringLiteral("C%1").arg(k);
    QSqlQuery q = op.query();
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE CNP = ?").arg(columns.join(QStringLiteral(", ")), table));
    q.addBindValue(key);
    if (!op.exec(q))
        return out;
    // Set once the query has run and before a row is looked for, so the caller can tell a contact
    // that is gone (ok, no columns) from a read that failed.
    out.ok = true;
    if (q.next()) {
        QStringList values;
        for (int k = 0; k < kContactFields; ++k)
            values << q.value(k).toString();
        out.columns = values;
    }
    return out;
}

QString CallLogController::SlotFallback(int slot)
{
    static const QHash<int, QString> texts{
        {21, QStringLiteral("Name")},
        {22, QStringLiteral("Company")},
        {23, QStringLiteral("Filter")},
        {24, QStringLiteral("Add")},
        {25, QStringLiteral("Edit")},
        {26, QStringLiteral("Delete")},
        {27, QStringLiteral("Close")},
        {28, QStringLiteral("Cancel")},
        {30, QStringLiteral("Contacts")},
        {31, QStringLiteral("Do you want to clear GSM call list?")},
        {32, QStringLiteral("Do you want to clear SMS list?")},
        {33, QStringLiteral("Do you want to clear e-mails list?")},
        {34, QStringLiteral("Do you want to clear CTI call list?")},
        {35, QStringLiteral("Do you want to clear Faacetime call list?")},
        {36, QStringLiteral("Do you want to clear Skype call list?")},
        {37, QStringLiteral("Dial")},
        {38, QStringLiteral("Cancel")},
        {39, QStringLiteral("Do you want to dial number:")},
        {40, QStringLiteral("Do you want to send SMS to number:")},
        {49, QStringLiteral("Previous")},
        {50, QStringLiteral("Next")},
        {51, QStringLiteral("Personal Agenda")},
        {52, QStringLiteral("Internal Agenda")},
        {53, QStringLiteral("Common Agenda")},
        {54, QStringLiteral("Send SMS")},
        {55, QStringLiteral("Restriction")},
        {56, QStringLiteral("Save")},
        {57, QStringLiteral("Phone")},
        {58, QStringLiteral("Recall")},
        {59, QStringLiteral("Resend")},
        {60, QStringLiteral("GSM call")},
        {61, QStringLiteral("SMS")},
        {62, QStringLiteral("E-mail")},
        {63, QStringLiteral("CTI call")},
        {64, QStringLiteral("Facetime")},
        {65, QStringLiteral("Skype")},
        {66, QStringLiteral("Delete")},
        {67, QStringLiteral("Close")},
        {68, QStringLiteral("Attention")},
        {69, QStringLiteral("Empty list")},
        {70, QStringLiteral("History commands")},
        {71, QStringLiteral("Dial extension")},
    };
    // A slot not in the table, such as 29 or 41, yields an empty string, which FillSlots takes as
    // no fallback.
    return texts.value(slot);
}

CallLogController::CallLogController(const FamilyPolicy& family, CallLogControls controls, ContactDetails& details,
                                     ContactActionPanel& actions)
    : family_(family), c_(controls), details_(details), actions_(actions)
{
}

void CallLogController::FillSlots()
{
    TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    for (int k = 21; k <= 71; ++k) {
        const QString text = SlotFallback(k);
        if (!text.isEmpty())
            FillSlot(*s, k, text);
    }
}

void CallLogController::Create()
{
    TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    Contained([&] {
        details_.SetLabels(s->a_px);
        // Has to come before the captions below, which read the same slots.
        FillSlots();
        c_.clearDialog.setCaption(s->a_px[kSlotAttention]);
        c_.clearDialog.setButtons({s->a_px[kSlotDelete], s->a_px[kSlotClose]});
        actions_.Create();
        SetCaption(c_.recall, s->a_px[kSlotRecall]);
        SetCaption(c_.back, s->a_px[kSlotContacts]);
    });
    c_.regionRight.setVisible(false);
    c_.regionLeft.setVisible(true);
    // Matched to the menu buttons by position, one for each of the nine. Button 4 closes the page,
    // so lists 4 to 6 sit on buttons 5 to 7.
    const char* pictures[] = {"icon_menu.png",     "icon_phone.png",    "icon_SMS.png",
                              "icon_mail.png",     "icon_close24.png",  "icon_CTI_phone.png",
                              "icon_facetime.png", "icon_skype.png",    "icon_delete.png"};
    for (size_t i = 0; i < c_.menu.size(); ++i)
        c_.menu[i]->setPicture(family_.pictures + QLatin1String(pictures[i]));
    // Tag 1 stands for an open menu, so the first ToggleMenu hides the other buttons.
    c_.menu[0]->setTag(1);
    actions_.ArataIconite(1);
    Contained([&] { ArataListe(1); });
    // Counts from 0 while ArataListe counts from 1, so both name the GSM list here.
    last_selection = 0;
}

void CallLogController::Render()
{
    actions_.Render();
    if (c_.clearDialog.tag() == 1) {
        // Lowered before the dialog is shown, so one request opens it once and the next render
        // does not bring it back.
        c_.clearDialog.setTag(0);
        c_.clearDialog.show();
    }
}

void CallLogController::ArataListe(int ix)
{
    TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    if (ix >= 1 && ix <= 6) {
        Contained([&] {
            const std::optional<QString> column = ReadHistory(s->a_UserCNP, ix);
            // Leaves only the lambda: after a failed read the items already in the list stay, and
            // showFirst below still selects the first of them.
            if (!column)
                return;
            c_.list.clear();
            for (webforms::PhoneListItem& it : HistoryItems(*column, family_.pictures +
                                                                          QLatin1String(CallLogListAt(ix - 1).picture)))
                c_.list.addItem(std::move(it));
        });
    } else if (ix == 7) {
        // 7 is a command and not a list, so the column to empty comes from last_selection. The
        // shown items go only when the database confirms the change, and showFirst then puts in
        // the empty-list entry.
        Contained([&] {
            if (ClearHistory(s->a_UserCNP, CallLogListAt(last_selection).kind))
                c_.list.clear();
        });
    } else {
        return;
    }
    showFirst();
}

void CallLogController::showFirst()
{
    if (c_.list.count() > 0) {
        c_.list.setSelectedIndex(0);
        UpdateDetails(0);
        return;
    }
    // The placeholder is no history entry, so the details panel is emptied instead of keeping the
    // previous contact.
    c_.list.addItem(SectionItem(kEmptyListCaption));
    PregatireDate();
}

void CallLogController::ToggleMenu()
{
    // The state lives in the tag of button 0, which itself stays visible so that the menu can be
    // opened again.
    const bool open = c_.menu[0]->tag() == 1;
    for (size_t i = 1; i < c_.menu.size(); ++i)
        c_.menu[i]->setVisible(!open);
    c_.menu[0]->setTag(open ? 0 : 1);
}

void CallLogController::ShowList(int list)
{
    TIWUserSession* s = core::UserSession();
    if (!s || list < 1 || list > 6)
        return;
    // Menu lists count from 1 and the table from 0: list 5 reads row 4, FaceTime, whose button
    // text is slot 58, and last_selection becomes 4.
    SetCaption(c_.recall, s->a_px[size_t(CallLogListAt(list - 1).recallSlot)]);
    ArataListe(list);
    last_selection = list - 1;
}

void CallLogController::Close()
{
    if (TIWUserSession* s = core::UserSession())
        SetCaption(c_.recall, s->a_px[kSlotRecall]);
    ShowPage(family_, PageKind::Desktop);
}

// The pointer leads into the list's own items, so it must be used before the list is cleared or
// refilled. It is null when nothing valid is selected.
const webforms::PhoneListItem* CallLogController::selectedEntry() const
{
    const int i = c_.list.selectedIndex();
    if (i < 0 || i >= c_.list.count())
        return nullptr;
    return &c_.list.items()[size_t(i)];
}

void CallLogController::AskClear()
{
    TIWUserSession* s = core::UserSession();
    const webforms::PhoneListItem* entry = selectedEntry();
    if (!s || !entry || entry->data.isEmpty())
        return;
    // The notes are taken as HTML, so the picture path is escaped and the question goes through
    // TextHtml.
    c_.clearDialog.setNotesHtml(QStringLiteral("<img src=\"") +
                                webforms::htmlEscape(family_.pictures + QStringLiteral("icon_warning.png")) +
                                QStringLiteral("\" /><BR>") +
                                TextHtml(s->a_px[size_t(CallLogListAt(last_selection).clearSlot)]));
    // Only marks the question as pending; the next Render opens the dialog.
    c_.clearDialog.setTag(1);
}

void CallLogController::ClearDialogButton(int buttonIndex)
{
    c_.clearDialog.hide();
    // Any button hides the dialog, but only index 100 goes on to clear the list.
    if (buttonIndex == 100)
        ArataListe(7);
}

void CallLogController::EntryClick(int index)
{
    Contained([&] { UpdateDetails(index); });
    c_.regionRight.setVisible(true);
    c_.regionLeft.setVisible(false);
}

void CallLogController::Back()
{
    // The popups belong to the contact side, so they are closed before the list takes its place.
    actions_.ClosePopups();
    c_.regionRight.setVisible(false);
    c_.regionLeft.setVisible(true);
}

void CallLogController::Recall()
{
    TIWUserSession* s = core::UserSession();
    const webforms::PhoneListItem* entry = selectedEntry();
    // The data must reach at least to the number, which means three values or more.
    if (!s || !entry || entry->data.size() <= kEntryNumber)
        return;
    const QString x = entry->data.at(kEntryNumber);
    if (x.isEmpty())
        return;
    const ActionHistory& history = actions_.history();
    // The phone's own links and the desk telephone; the call and SMS modes
    // of the session play no part in a repeat.
    switch (last_selection) {
    case 0:
        // Calls and SMS need the session's a_DialGSM; without it nothing is opened and no history
        // line is written. The e-mail, FaceTime and Skype cases have no such condition.
        if (s->a_DialGSM) {
            ContactActions::OpenLink(QStringLiteral("tel:") + x);
            history.SalvareActiune(kHistoryGsm, x);
        }
        break;
    case 1:
        if (s->a_DialGSM) {
            ContactActions::OpenLink(QStringLiteral("sms:") + x);
            history.SalvareActiune(kHistorySms, x);
        }
        break;
    case 2:
        ContactActions::OpenLink(QStringLiteral("mailto:") + x);
        history.SalvareActiune(kHistoryEmail, x);
        break;
    // Unlike the other cases, no history line is saved here; the number is handed to FormeazaCTI.
    case 3: actions_.actions().FormeazaCTI(x); break;
    case 4:
        ContactActions::OpenLink(QStringLiteral("facetime://") + x);
        history.SalvareActiune(kHistoryFaceTime, x);
        break;
    case 5:
        ContactActions::OpenLink(QStringLiteral("skype:") + x + QStringLiteral("?call"));
        history.SalvareActiune(kHistorySkype, x);
        break;
    default: break;
    }
}

void CallLogController::UpdateDetails(int index)
{
    if (index < 0 || index >= c_.list.count())
        return;
    const QStringList data = c_.list.items()[size_t(index)].data;
    // Key and phonebook are both needed to find a contact, so an entry with fewer values empties
    // the panel.
    if (data.size() < 2) {
        PregatireDate();
        return;
    }
    actions_.ClosePopups();
    const ContactLookup found = ReadContact(data.at(kEntryKey), data.at(kEntryPhonebook));
    // After a failed read the panel and contactMissing_ stay as they were, since nothing is known
    // about the contact.
    if (!found.ok)
        return;
    contactMissing_ = !found.columns;
    if (found.columns)
        details_.Fill(*found.columns, data.at(kEntryKey));
    else
        PregatireDate();
}

void CallLogController::PregatireDate()
{
    // Fields and action links are emptied together, so no link of the previous contact remains
    // beside blank fields.
    details_.PregatireDate(0);
    actions_.ClearLinks();
}

std::optional<HistoryContact> CallLogController::SelectedContact() const
{
    const webforms::PhoneListItem* entry = selectedEntry();
    // Phonebook "0" gives no contact, even when the entry has a key.
    if (!entry || entry->data.size() < 2 || entry->data.at(kEntryPhonebook) == QLatin1String("0"))
        return std::nullopt;
    const QStringList& d = entry->data;
    HistoryContact c{d.at(kEntryKey), details_.remembered().nsx_customer, details_.remembered().csx_customer,
                     d.at(kEntryPhonebook)};
    // An entry whose contact is gone names the contact its line recorded,
    // not the one the panel showed before.
    if (contactMissing_ || details_.remembered().idx_record != c.key) {
        // value() gives an empty string past the end of the list, so an entry with only key and
        // phonebook yields an empty name and company.
        c.name = d.value(kEntryName);
        c.company = d.value(kEntryCompany);
    }
    return c;
}

}  // namespace vandrel::pages
