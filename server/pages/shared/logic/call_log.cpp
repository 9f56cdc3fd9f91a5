/*
 * Shows a user's history of calls and messages by kind, lets an entry be repeated and a list be
 * cleared. Each kind is one text column of the user's row in Users, split into entries when a list
 * is shown. The controller ties the view, the details panel and the contact actions together:
 * showing a list selects its first entry, and a selected entry's contact is looked up afresh in
 * its phonebook. last_selection, the zero-based index of the shown list, decides what a recall or
 * a clear acts on. Create must run first, as it fills the session's texts that the other steps
 * read.
 */
#include "call_log.h"

#include "shared/logic/contact_actions.h"
#include "shared/logic/contact_editing.h"
#include "shared/logic/contained.h"
#include "shared/logic/number_preparation.h"
#include "shared/logic/page_texts.h"
#include "shared/logic/phonebook_list.h"

#include "bracket_record.h"
#include "data_connection.h"
#include "server_controller.h"
#include "user_session.h"

#include "webforms/basic_controls.h"
#include "webforms/form.h"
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

// Each row holds the kind, the picture, the slot of the recall caption and the slot of the clear
// question. Calls use 58 (Recall), SMS and e-mail 59 (Resend).
const CallLogList kGsm{kHistoryGsm, "icon_phone.png", 58, 31};
const CallLogList kSms{kHistorySms, "icon_SMS.png", 59, 32};
const CallLogList kEmail{kHistoryEmail, "icon_mail.png", 59, 33};
const CallLogList kCti{kHistoryCti, "icon_CTI_phone.png", 58, 34};
const CallLogList kFaceTime{kHistoryFaceTime, "icon_facetime.png", 58, 35};
const CallLogList kSkype{kHistorySkype, "icon_skype.png", 58, 36};

}  // namespace

// The order here is the menu's order, and the place in it is what last_selection stores. Without
// FaceTime, Skype moves from index 5 to 4, so an index must not be taken for a kind. Both vectors
// are static, so the returned reference stays valid.
const std::vector<CallLogList>& CallLogLists(const FamilyPolicy& family)
{
    static const std::vector<CallLogList> withFaceTime{kGsm, kSms, kEmail, kCti, kFaceTime, kSkype};
    static const std::vector<CallLogList> without{kGsm, kSms, kEmail, kCti, kSkype};
    return family.faceTime ? withFaceTime : without;
}

std::vector<HistoryEntry> HistoryEntries(const QString& column)
{
    std::vector<HistoryEntry> entries;
    for (const QString& line : HistoryLines(column)) {
        HistoryEntry e = ReadHistoryLine(line);
        // A line without a number is dropped, since there would be nothing to recall from it.
        if (!e.number.isEmpty())
            entries.push_back(std::move(e));
    }
    return entries;
}

// The field order is a contract: UpdateDetails, Recall and SelectedContact pick fields out of this
// list by the kEntry positions, so a change here must be made there too.
QStringList HistoryEntryData(const HistoryEntry& e)
{
    return QStringList{e.key, e.phonebook, e.number, e.name, e.company};
}

// An empty optional means the history could not be read: unknown kind, no connection, a failed
// query or no such user. A column that is empty or null gives an empty string instead, which
// ArataListe shows as an empty list.
std::optional<QString> ReadHistory(const QString& userCnp, int kind)
{
    const QString column = HistoryColumn(kind);
    if (column.isEmpty() || !core::DataConnection)
        return std::nullopt;
    core::DbOperation op = core::DataConnection->database();
    if (!op.ok())
        return std::nullopt;
    QSqlQuery q = op.query();
    // A column name cannot be a bound value, so it goes into the text; it comes from
    // HistoryColumn, while the user's key is bound.
    q.prepare(QStringLiteral("SELECT %1 FROM Users WHERE CNP = ?").arg(column));
    q.addBindValue(userCnp);
    if (!op.exec(q) || !q.next())
        return std::nullopt;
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
    // An update that runs but matches no user also counts as a failure, so the caller keeps the
    // lines on screen.
    return op.exec(q) && q.numRowsAffected() > 0;
}

// There are three results. ok false means the lookup could not be made, and UpdateDetails leaves
// the panel alone. ok true without columns means there is no contact to show. ok true with columns
// carries the fields C0, C1 and so on, in that order.
ContactLookup ReadContact(const TIWUserSession& s, const QString& key, const QString& phonebookCode)
{
    // Just a single digit counts as a code: "2" gives 2, while "", "12" and "x" give -1.
    const int code = phonebookCode.size() == 1 ? phonebookCode.at(0).digitValue() : -1;
    const QString table = PhonebookTable(code);
    ContactLookup out;
    if (table.isEmpty() || !core::DataConnection)
        return out;
    // A line names a phonebook the user may have lost the right to since,
    // or another user's personal contact (the line's fields are only text):
    // neither is shown.
    if (!MayOpen(s, code)) {
        out.ok = true;
        return out;
    }
    core::DbOperation op = core::DataConnection->database();
    if (!op.ok())
        return out;
    QStringList columns;
    for (int k = 0; k < kContactFields; ++k)
        columns << QStringLiteral("C%1").arg(k);
    QSqlQuery q = op.query();
    const bool personal = code == kPersonalAgenda;
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE CNP = ?%3")
                  .arg(columns.join(QStringLiteral(", ")), table,
                       personal ? QStringLiteral(" AND C20 = ?") : QString()));
    q.addBindValue(key);
    // The placeholders are positional, so the owner is bound after the key, and only when the
    // condition on C20 was added.
    if (personal)
        q.addBindValue(s.a_UserCNP);
    if (!op.exec(q))
        return out;
    out.ok = true;
    if (q.next()) {
        QStringList values;
        // A null field becomes an empty string, so the list has kContactFields items whenever a
        // row was found.
        for (int k = 0; k < kContactFields; ++k)
            values << q.value(k).toString();
        out.columns = values;
    }
    return out;
}

// The built-in text of a slot, for when the session has none. A slot not listed, such as 29 or 41
// to 48, gives an empty string, which FillSlots takes as a sign to skip it.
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
    return texts.value(slot);
}

QString CallLogController::Text(int slot)
{
    const TIWUserSession* s = core::UserSession();
    return s ? SlotText(*s, slot, SlotFallback(slot)) : SlotFallback(slot);
}

namespace {

// The question in the page's message dialog, under the warning picture.
class DialogClearQuestion : public ClearQuestion {
public:
    // The dialog is held by reference and must outlive this object.
    DialogClearQuestion(webforms::MessageDialog& dialog, const QString& pictures)
        : dialog_(dialog), pictures_(pictures)
    {
    }
    void Prepare(const QString& heading, const QString& clear, const QString& close) override
    {
        dialog_.setCaption(heading);
        dialog_.setButtons({clear, close});
    }
    void Ask(const QString& question) override
    {
        dialog_.setNotesHtml(QStringLiteral("<img src=\"") +
                             webforms::htmlEscape(pictures_ + QStringLiteral("icon_warning.png")) +
                             QStringLiteral("\" /><BR>") + TextHtml(question));
        // The tag marks a question as waiting. Ask does not open the dialog itself; the next
        // Render does.
        dialog_.setTag(1);
    }
    void Render() override
    {
        if (dialog_.tag() == 1) {
            // The mark is taken off before showing, so one Ask opens the dialog once and later
            // renders do not bring it back.
            dialog_.setTag(0);
            dialog_.show();
        }
    }
    void Hide() override { dialog_.hide(); }

private:
    webforms::MessageDialog& dialog_;
    QString pictures_;
};

// Gives nothing when the page brings its own question, which then takes precedence over the
// dialog.
std::unique_ptr<ClearQuestion> DialogQuestion(const CallLogControls& c, const FamilyPolicy& family)
{
    if (c.clearQuestion || !c.clearDialog)
        return nullptr;
    return std::make_unique<DialogClearQuestion>(*c.clearDialog, family.pictures);
}

}  // namespace

// The controls must carry a clearQuestion or a clearDialog, because clear_ is bound to one of the
// two. Members are initialised in the order of their declaration, so dialogQuestion_ has to be
// declared before clear_.
CallLogController::CallLogController(const FamilyPolicy& family, CallLogControls controls, CallLogView& view,
                                     ContactDetails& details, CallLogActions& actions)
    : family_(family), lists_(CallLogLists(family)), c_(controls), view_(view), details_(details), actions_(actions),
      dialogQuestion_(DialogQuestion(controls, family)),
      clear_(controls.clearQuestion ? *controls.clearQuestion : *dialogQuestion_)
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
        // Must come before the captions below, which are read straight from a_px with no fallback.
        FillSlots();
        clear_.Prepare(s->a_px[kSlotAttention], s->a_px[kSlotDelete], s->a_px[kSlotClose]);
        actions_.Create();
        SetCaption(c_.recall, s->a_px[kSlotRecall]);
        if (c_.back)
            SetCaption(*c_.back, s->a_px[kSlotContacts]);
    });
    view_.Prepare();
    actions_.ArataIconite(1);
    Contained([&] { ArataListe(1); });
    // Matches the list 1 just shown: ArataListe counts from 1, last_selection from 0.
    last_selection = 0;
}

void CallLogController::Render()
{
    actions_.Render();
    clear_.Render();
}

QString CallLogController::DesignTitle(const FamilyPolicy& family)
{
    return family.callLogTitleFromSlot ? QStringLiteral("History commands") : QStringLiteral("Istoric");
}

void CallLogController::ShowTitle(webforms::Form& form) const
{
    // Slot 70 has the same text as its fallback in SlotFallback, so both must change together.
    if (family_.callLogTitleFromSlot)
        SetSlotTitle(form, 70, DesignTitle(family_));
    else
        form.setTitle(DesignTitle(family_));
}

// Takes 1 to the number of lists to show a list, and one more to clear the shown one. With six
// lists, 1 to 6 show and 7 clears; with five, 6 clears. Other values do nothing. It does not move
// last_selection; ShowList does.
void CallLogController::ArataListe(int ix)
{
    TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    const int count = int(lists_.size());
    if (ix >= 1 && ix <= count) {
        Contained([&] {
            const CallLogList& list = lists_[size_t(ix - 1)];
            const std::optional<QString> column = ReadHistory(s->a_UserCNP, list.kind);
            // This leaves only the lambda. The view is not cleared yet, so the lines of the
            // previous list stay and showFirst still runs on them.
            if (!column)
                return;
            view_.ClearList();
            const QString picture = family_.pictures + QLatin1String(list.picture);
            for (const HistoryEntry& e : HistoryEntries(*column)) {
                // The view can refuse an entry, which ends the filling; the entries after it are
                // not shown.
                if (!view_.AddEntry(e, picture))
                    break;
            }
        });
    } else if (ix == count + 1) {
        // A clear that fails leaves the list as it was: its lines are still stored.
        Contained([&] {
            if (ClearHistory(s->a_UserCNP, lists_[size_t(last_selection)].kind))
                view_.ClearList();
        });
    } else {
        return;
    }
    showFirst();
}

// Brings the details in line with the list after a load or a clear: the first entry's contact, or
// the empty line and a reset panel.
void CallLogController::showFirst()
{
    if (view_.HasItems()) {
        view_.SelectFirst();
        showSelected();
        return;
    }
    view_.AddEmptyLine();
    PregatireDate();
}

void CallLogController::showSelected()
{
    if (const QStringList* data = view_.SelectedData())
        UpdateDetails(*data);
}

// Counts lists from 1. ShowList(2) shows lists_[1], SMS, sets the caption from slot 59 and leaves
// last_selection at 1. A number out of range changes nothing.
void CallLogController::ShowList(int list)
{
    TIWUserSession* s = core::UserSession();
    if (!s || list < 1 || list > int(lists_.size()))
        return;
    SetCaption(c_.recall, s->a_px[size_t(lists_[size_t(list - 1)].recallSlot)]);
    ArataListe(list);
    last_selection = list - 1;
}

// Finds the list by its kind, as its place differs between families. A kind the family does not
// list is ignored.
void CallLogController::ShowKind(int kind)
{
    for (size_t i = 0; i < lists_.size(); ++i) {
        if (lists_[i].kind == kind)
            ShowList(int(i) + 1);
    }
}

void CallLogController::Close()
{
    // Puts back the caption Create set, since an SMS or e-mail list will have changed it to slot
    // 59.
    if (TIWUserSession* s = core::UserSession())
        SetCaption(c_.recall, s->a_px[kSlotRecall]);
    ShowPage(family_, PageKind::Desktop);
}

// Items count from 0: the lists, then clear, then close. With six lists these are 0 to 5, 6 and 7;
// with five, 0 to 4, 5 and 6.
void CallLogController::MenuClick(int item)
{
    const int count = int(lists_.size());
    if (item >= 0 && item < count)
        ShowList(item + 1);
    else if (item == count)
        AskClear();
    else if (item == count + 1)
        Close();
}

void CallLogController::AskClear()
{
    // The click was on the clear item, while the list on screen is still last_selection, so the
    // view is told to mark that one.
    view_.ShowSelection(last_selection);
    TIWUserSession* s = core::UserSession();
    const QStringList* entry = view_.SelectedData();
    // With no selected entry, or one without data, there is nothing to clear and no question is
    // asked.
    if (!s || !entry || entry->isEmpty())
        return;
    clear_.Ask(s->a_px[size_t(lists_[size_t(last_selection)].clearSlot)]);
}

void CallLogController::ClearDialogButton(int buttonIndex)
{
    clear_.Hide();
    // Only index 100 clears the list, through ArataListe's extra number; other buttons just hide
    // the question.
    if (buttonIndex == 100)
        ArataListe(int(lists_.size()) + 1);
}

void CallLogController::EntryClick(int index)
{
    Contained([&] {
        if (const QStringList* data = view_.ItemData(index))
            UpdateDetails(*data);
    });
    view_.ShowFields(true);
}

void CallLogController::Back()
{
    actions_.ClosePopups();
    view_.ShowFields(false);
}

void CallLogController::Scroll(bool down)
{
    // When the view reports no move, the details stay as they are and the contact is not read
    // again.
    if (view_.Scroll(down))
        showSelected();
}

// Records the bare target, not the link: for 5551 it opens "tel:5551" and stores 5551, which a
// later recall can use again.
void CallLogController::openAndRecord(const QString& url, int kind, const QString& target)
{
    ContactActions::OpenLink(url);
    actions_.history().SalvareActiune(kind, target);
}

// Repeats the selected entry in the way of the shown list, so it depends on last_selection and not
// on anything in the entry. An entry too short to hold a number, or with an empty one, does
// nothing.
void CallLogController::Recall()
{
    TIWUserSession* s = core::UserSession();
    const QStringList* entry = view_.SelectedData();
    if (!s || !entry || entry->size() <= kEntryNumber)
        return;
    const QString x = entry->at(kEntryNumber);
    if (x.isEmpty())
        return;
    ContactActions& actions = actions_.actions();
    const int kind = lists_[size_t(last_selection)].kind;
    // The phone's own links follow the user's right to call and send from
    // the phone; where the family repeats by the session's modes, the calls
    // and SMS go through the contact actions, which test the rights of each
    // path themselves.
    const bool byModes = family_.callLogRepeatFollowsModes;
    switch (kind) {
    case kHistoryGsm:
        // A mode outside 1 to 3 falls through to the phone's own link, which still needs
        // a_DialGSM. Without that right nothing is opened or recorded.
        if (byModes && s->a_Action_GSM >= 1 && s->a_Action_GSM <= 3)
            actions.ApelGSM(VerificaNumar(x, s->a_PauseDial), s->a_Action_GSM);
        else if (s->a_DialGSM)
            openAndRecord(QStringLiteral("tel:") + x, kHistoryGsm, x);
        break;
    case kHistorySms:
        if (byModes && s->a_Action_SMS == 1)
            actions.TrimiteSMS(VerificaNumar(x, s->a_PauseDial));
        else if (s->a_DialGSM)
            openAndRecord(QStringLiteral("sms:") + x, kHistorySms, x);
        break;
    case kHistoryEmail: openAndRecord(QStringLiteral("mailto:") + x, kHistoryEmail, x); break;
    // Has no link of its own, so nothing is recorded here; the call is handed to the contact
    // actions.
    case kHistoryCti: actions.FormeazaCTI(x); break;
    case kHistoryFaceTime: openAndRecord(QStringLiteral("facetime://") + x, kHistoryFaceTime, x); break;
    case kHistorySkype: openAndRecord(QStringLiteral("skype:") + x + QStringLiteral("?call"), kHistorySkype, x); break;
    default: break;
    }
}

void CallLogController::UpdateDetails(const QStringList& data)
{
    // Key and phonebook are the first two fields; without both there is no contact to look up.
    if (data.size() < 2) {
        PregatireDate();
        return;
    }
    actions_.ClosePopups();
    const TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    const ContactLookup found = ReadContact(*s, data.at(kEntryKey), data.at(kEntryPhonebook));
    if (!found.ok)
        return;
    // Set only after a lookup that worked. After a failed one it still holds the answer for an
    // earlier entry, which is why SelectedContact also compares keys.
    contactMissing_ = !found.columns;
    if (found.columns)
        details_.Fill(*found.columns, data.at(kEntryKey));
    else
        PregatireDate();
}

// Used wherever there is no contact to show. The links are cleared along with the panel so that
// those of the previous contact do not remain.
void CallLogController::PregatireDate()
{
    details_.PregatireDate(0);
    actions_.ClearLinks();
}

std::optional<HistoryContact> CallLogController::SelectedContact() const
{
    const QStringList* entry = view_.SelectedData();
    // Phonebook code "0" yields no contact, and neither does an entry without a key and a
    // phonebook.
    if (!entry || entry->size() < 2 || entry->at(kEntryPhonebook) == QLatin1String("0"))
        return std::nullopt;
    const QStringList& d = *entry;
    // Takes the names from the details panel first; they hold only if the panel shows this very
    // entry, which is tested next.
    HistoryContact c{d.at(kEntryKey), details_.remembered().nsx_customer, details_.remembered().csx_customer,
                     d.at(kEntryPhonebook)};
    // An entry whose contact is gone names the contact its line recorded,
    // not the one the panel showed before.
    if (contactMissing_ || details_.remembered().idx_record != c.key) {
        // value() gives an empty string where the entry has fewer fields, unlike at(), which needs
        // a valid position.
        c.name = d.value(kEntryName);
        c.company = d.value(kEntryCompany);
    }
    return c;
}

}  // namespace vandrel::pages
