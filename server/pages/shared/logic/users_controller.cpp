#include "users_controller.h"

#include "server_controller.h"
#include "shared/logic/contained.h"
#include "shared/logic/notices.h"
#include "shared/logic/page_texts.h"
#include "user_session.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/popup_dialog.h"

namespace vandrel::pages {

using core::TIWUserSession;

namespace {

const webforms::Color kEditable = webforms::Color::rgb(0xF5F5F5);
const webforms::Color kReadOnly = webforms::Color::rgb(0xC0C0C0);

enum Operation { kBrowse = 0, kAdd = 1, kEdit = 2, kDelete = 3, kRefused = 4 };

// The slots the handlers and layouts read after the create, with their fallbacks.
const std::pair<int, const char*> kLaterSlots[] = {
    {1, "Users administration"},
    {2, "Previous"},
    {3, "Next"},
    {21, "Users"},
    {22, "Add"},
    {23, "Edit"},
    {24, "Delete"},
    {25, "Close"},
    {29, "Attention"},
    {30, "You don\u021Bt have rights for this operation"},
    {31, "Please contact the system administrator!"},
    {32, "Add"},
    {33, "Save"},
    {34, "Close"},
    {35, "Add user"},
    {36, "Add new user"},
    {37, "Save user"},
    {38, "Delet user"},
    {39, "error add user"},
    {40, "Error save user"},
    {41, "Error delete user"},
    {42, "No user"},
    {43, "Continue"},
    {44, "Details"},
    {45, "Login already exists"},
    {46, "A user needs a login"},
    {47, "You cannot delete your own user"},
    {48, "The last administrator cannot be deleted"},
    {50, "Also deletes %1 personal contacts"},
    {51, "%1: at most %2 characters"},
};

// The reasons of a refused write (slots of the users' group).
constexpr int kLoginTaken = 45;
constexpr int kEmptyLogin = 46;
constexpr int kOwnUser = 47;
constexpr int kLastAdministrator = 48;
constexpr int kPersonalContacts = 50;
constexpr int kFieldTooLong = 51;

int ReasonSlot(UserChange change)
{
    switch (change) {
    case UserChange::LoginTaken: return kLoginTaken;
    case UserChange::EmptyLogin: return kEmptyLogin;
    case UserChange::OwnUser: return kOwnUser;
    case UserChange::LastAdministrator: return kLastAdministrator;
    default: return 0;
    }
}


TIWUserSession* session()
{
    return core::UserSession();
}

QString slot(int k)
{
    const TIWUserSession* s = session();
    return s ? s->a_px[size_t(k)] : QString();
}

}  // namespace

QString UsersSlotFallback(int slot)
{
    for (const auto& [k, text] : kLaterSlots) {
        if (k == slot)
            return QString::fromUtf8(text);
    }
    return {};
}

QString UsersText(int slot)
{
    const TIWUserSession* s = session();
    return s ? SlotText(*s, slot, UsersSlotFallback(slot)) : UsersSlotFallback(slot);
}

UsersController::UsersController(const FamilyPolicy& family, UsersControls controls, UsersView& view)
    : family_(family), c_(controls), view_(view)
{
    // Each field's length, which the browser is told: the login's and the
    // name's columns (C0 50, C2 30); 50 for what the rights record holds.
    static constexpr int kLengths[] = {30, 50, 50, 50, 50, 50, 50, 50};
    for (size_t i = 0; i < c_.edits.size(); ++i)
        c_.edits[i]->setMaxLength(kLengths[i]);
    // Enter in the fields saves, where the layout shows the strip's button
    // or not: a full post, whatever mode the page gives that button.
    if (c_.fields)
        c_.fields->onEnter([this] { Contained([this] { Enter(); }); });
}

void UsersController::Create()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    static const char* const kFields[] = {"User name",     "Authentification name", "Authentification password",
                                          "CTI DeskPhone", "CTI SoftPhone",         "CTI MobilePhone",
                                          "Username SMS server", "Password SMS server"};
    static const int kFieldSlots[] = {4, 5, 6, 7, 8, 9, 19, 20};
    static const char* const kBoxes[] = {"Access Personal agenda", "Edit Personal agenda", "Access Internal agenda",
                                         "Edit Internal agenda",   "Access Common agenda", "Edit Common agenda",
                                         "Restricted user",        "CTI dialing",          "GSM dialing"};
    Contained([&] {
        for (size_t i = 0; i < c_.captions.size(); ++i)
            SetCaption(*c_.captions[i], SlotText(*s, kFieldSlots[i], QLatin1String(kFields[i])));
        for (size_t i = 0; i < c_.boxes.size(); ++i)
            SetCaption(*c_.boxes[i], SlotText(*s, 10 + int(i), QLatin1String(kBoxes[i])));
    });
    for (const auto& [k, fallback] : kLaterSlots)
        FillSlot(*s, k, QString::fromUtf8(fallback));
    c_.edits[2]->setPassword(true);
    c_.edits[7]->setPassword(true);
    // The notice closes with the page's Close, in the page's language.
    if (c_.noticeDialog)
        c_.noticeDialog->setButtons({slot(25)});
    view_.Prepare();
    s->a_FultruAsc = true;
    reloadFromStart();
    s->a_TipOperatie = kBrowse;
}

void UsersController::Render()
{
    TIWUserSession* s = session();
    if (!s || !c_.noticeDialog || s->a_TipOperatie != kRefused)
        return;
    c_.noticeDialog->setCaption(slot(29));
    const QString picture = family_.usersNoticePicture.isEmpty()
                                ? family_.pictures + QStringLiteral("icon_error32.png")
                                : family_.usersNoticePicture;
    c_.noticeDialog->setNotesHtml(RightsNoticeHtml(picture, slot(30),
                                                   QStringLiteral("<BR>"), slot(31)));
    c_.noticeDialog->show();
}

bool UsersController::NoticePending() const
{
    const TIWUserSession* s = core::UserSession();
    return s && s->a_TipOperatie == kRefused;
}

void UsersController::NoticeButton()
{
    if (c_.noticeDialog)
        c_.noticeDialog->hide();
    if (TIWUserSession* s = session())
        s->a_TipOperatie = kBrowse;
}

void UsersController::reloadFromStart()
{
    if (TIWUserSession* s = session())
        s->a_DirRec = 0;
    load(0, 1);
}

void UsersController::load(int start, int direction)
{
    TIWUserSession* s = session();
    if (!s)
        return;
    // Every load ends the operation that was pending.
    dropPasswords();
    const UsersWindow w = Utilizatori(*s, start, s->a_MaxLine, direction);

    // Only an administrator changes extensions, gateway account and rights.
    for (size_t i = 3; i < 8; ++i) {
        c_.edits[i]->setReadOnly(!s->a_Admin);
        c_.edits[i]->setColor(s->a_Admin ? kEditable : kReadOnly);
    }
    for (webforms::CheckBox* box : c_.boxes)
        box->setEnabled(s->a_Admin);

    view_.ClearList();
    if (w.ok && !w.entries.empty())
        view_.SetWindowFlags(w.showPrevious, w.showNext);
    int tag = w.rowNumberOfFirst;
    for (const QStringList& data : w.entries)
        view_.AddUser(data, tag++);
    if (view_.HasUsers()) {
        view_.SelectFirstUser();
        if (const QStringList* data = view_.SelectedUser())
            showUser(*data);
    } else {
        view_.AddNoUser(slot(42));
    }
}

void UsersController::showUser(const QStringList& data)
{
    if (data.size() < user_line::kCount)
        return;
    const UserFields f = UserFields::fromEntry(data);
    const QString* texts[] = {&f.name, &f.login, nullptr, &f.desk, &f.soft, &f.mobile, &f.smsUser, nullptr};
    for (size_t i = 0; i < 8; ++i)
        c_.edits[i]->setText(texts[i] ? *texts[i] : QString());  // passwords are never sent back
    for (size_t i = 0; i < 7; ++i)
        c_.boxes[i]->setChecked(f.rights[i]);
    c_.boxes[7]->setChecked(f.dialCti);
    c_.boxes[8]->setChecked(f.dialGsm);
    view_.ShowUserName(f.name.trimmed().isEmpty() ? slot(view_.UnnamedUserSlot()) : f.name);
}

UserFields UsersController::fields() const
{
    UserFields f;
    f.name = c_.edits[0]->text();
    f.login = c_.edits[1]->text();
    f.password = c_.edits[2]->text().isEmpty() ? heldPassword_ : c_.edits[2]->text();
    f.desk = c_.edits[3]->text();
    f.soft = c_.edits[4]->text();
    f.mobile = c_.edits[5]->text();
    f.smsUser = c_.edits[6]->text();
    f.smsPassword = c_.edits[7]->text().isEmpty() ? heldGatewayPassword_ : c_.edits[7]->text();
    for (size_t i = 0; i < 7; ++i)
        f.rights[i] = c_.boxes[i]->isChecked();
    f.dialCti = c_.boxes[7]->isChecked();
    f.dialGsm = c_.boxes[8]->isChecked();
    return f;
}

void UsersController::Sort()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    target_.reset();
    view_.CloseOperation();
    SetCaption(c_.infoEx, QString());
    s->a_FultruAsc = !s->a_FultruAsc;
    view_.ShowSortOrder(s->a_FultruAsc);
    s->a_TipOperatie = kBrowse;
    reloadFromStart();
}

void UsersController::Close()
{
    if (TIWUserSession* s = session())
        s->a_TipOperatie = kBrowse;
    ShowPage(family_, PageKind::Desktop);
}

void UsersController::NextPage()
{
    if (const TIWUserSession* s = session())
        load(s->a_FromRec, 1);
}

void UsersController::PreviousPage()
{
    if (const TIWUserSession* s = session())
        load(s->a_FromRec, 2);
}

void UsersController::prepare(int operation)
{
    TIWUserSession* s = session();
    static const int kActionSlot[] = {0, 32, 33, 24};
    static const int kInfoSlot[] = {0, 35, 37, 38};
    dropPasswords();
    view_.OpenOperation(operation);
    SetCaption(c_.action, slot(kActionSlot[operation]));
    SetCaption(c_.cancel, slot(34));
    SetCaption(c_.info, slot(kInfoSlot[operation]));
    s->a_TipOperatie = operation;
    const QStringList* selected = view_.SelectedUser();
    target_ = operation == kAdd || !selected ? QStringList() : *selected;
    deleteNote_.clear();
    if (operation == kDelete) {
        // The question names what goes with the user, or why he stays.
        const DeleteOutlook outlook = DeleteQuestion(*s, *target_);
        if (const int reason = ReasonSlot(outlook.change))
            deleteNote_ = slot(reason);
        else if (outlook.change == UserChange::Written && outlook.personalContacts > 0)
            deleteNote_ = QString(slot(kPersonalContacts))
                              .replace(QStringLiteral("%1"), QString::number(outlook.personalContacts));
    }
    if (operation == kAdd)
        SetCaption(c_.infoEx, QString());
    else
        showTarget();
}

void UsersController::showTarget()
{
    const QString name = c_.edits[0]->text();
    const TIWUserSession* s = session();
    const bool deleting = s && s->a_TipOperatie == kDelete && !deleteNote_.isEmpty();
    SetCaption(c_.infoEx, deleting ? name + QLatin1Char('\n') + deleteNote_ : name);
}

void UsersController::holdPasswords(const UserFields& typed)
{
    heldPassword_ = typed.password;
    heldGatewayPassword_ = typed.smsPassword;
    c_.edits[2]->setPlaceholder(heldPassword_.isEmpty() ? QString() : kHeldPasswordMark);
    c_.edits[7]->setPlaceholder(heldGatewayPassword_.isEmpty() ? QString() : kHeldPasswordMark);
}

void UsersController::dropPasswords()
{
    holdPasswords(UserFields());
}

bool UsersController::adminOnly(TIWUserSession& s)
{
    if (s.a_Admin)
        return true;
    s.a_TipOperatie = kRefused;
    return false;
}

void UsersController::PrepareAdd()
{
    TIWUserSession* s = session();
    if (!s || !adminOnly(*s))
        return;
    prepare(kAdd);
    view_.ShowAddItem(slot(36));
    for (webforms::Edit* e : c_.edits)
        e->setText(QString());
    for (webforms::CheckBox* b : c_.boxes)
        b->setChecked(false);
}

void UsersController::PrepareEdit()
{
    if (session())
        prepare(kEdit);
}

void UsersController::PrepareDelete()
{
    TIWUserSession* s = session();
    if (!s || !adminOnly(*s))
        return;
    prepare(kDelete);
}

void UsersController::ItemClick(int index)
{
    if (TIWUserSession* s = session())
        s->a_indexID = index;
    view_.OpenDetails(index);
    if (const QStringList* data = view_.UserAt(index))
        showUser(*data);
}

void UsersController::Back()
{
    if (view_.OperationOpen())
        showTarget();
    view_.LeaveDetails();
}

void UsersController::Details()
{
    view_.ShowOperationDetails();
}

void UsersController::Cancel()
{
    closeEdit();
}

void UsersController::Scroll(bool down)
{
    if (!view_.Scroll(down))
        return;
    if (const QStringList* data = view_.SelectedUser())
        showUser(*data);
}

void UsersController::MenuClick(int item)
{
    switch (item) {
    case 0: Sort(); break;
    case 1: PrepareAdd(); break;
    case 2: PrepareEdit(); break;
    case 3: PrepareDelete(); break;
    case 4: Close(); break;
    default: break;
    }
}

void UsersController::LeftButtonClick()
{
    if (view_.DetailsShown())
        Back();
    else
        PreviousPage();
}

void UsersController::RightButtonClick()
{
    if (view_.OperationOpen() && !view_.DetailsShown())
        Details();
    else
        NextPage();
}

void UsersController::closeEdit()
{
    target_.reset();
    view_.CloseOperation();
    reloadFromStart();
}

void UsersController::Enter()
{
    const TIWUserSession* s = session();
    if (!s || !view_.OperationOpen() || (s->a_TipOperatie != kAdd && s->a_TipOperatie != kEdit))
        return;
    // From the strip, which shows what the save did.
    if (view_.DetailsShown())
        Back();
    Action();
}

void UsersController::Action()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    const QStringList* selected = view_.SelectedUser();
    const QStringList entry = target_ ? *target_ : selected ? *selected : QStringList();
    const UserFields typed = fields();
    if (s->a_TipOperatie == kAdd || s->a_TipOperatie == kEdit) {
        // A row is written with every value whole or not at all, whatever
        // the engine would take; a field the user may not change is
        // written as it was read.
        for (size_t i = 0; i < c_.edits.size(); ++i) {
            if (c_.edits[i]->isReadOnly() || !c_.edits[i]->exceedsLength())
                continue;
            holdPasswords(typed);
            SetCaption(c_.info, slot(s->a_TipOperatie == kAdd ? 39 : 40));
            SetCaption(c_.infoEx,
                       FieldTooLongText(slot(kFieldTooLong), CaptionOf(*c_.captions[i]), c_.edits[i]->maxLength()));
            return;
        }
    }
    UserChange change = UserChange::NothingToWrite;
    int failureSlot = 0;
    switch (s->a_TipOperatie) {
    case kAdd: change = AddUser(*s, typed); failureSlot = 39; break;
    case kEdit: change = EditUser(*s, entry, typed); failureSlot = 40; break;
    case kDelete: change = DeleteUser(*s, entry); failureSlot = 41; break;
    default: break;
    }
    // What was typed stays for the next try while the strip stays open.
    holdPasswords(typed);
    report(change, failureSlot);
}

void UsersController::report(UserChange change, int failureSlot)
{
    switch (change) {
    case UserChange::Written:
    case UserChange::NothingToWrite: break;
    case UserChange::Refused:
        // The list again, then the no-rights dialog on the render.
        closeEdit();
        if (TIWUserSession* s = session())
            s->a_TipOperatie = kRefused;
        return;
    case UserChange::EmptyLogin:
    case UserChange::LoginTaken:
    case UserChange::OwnUser:
    case UserChange::LastAdministrator:
    case UserChange::Failed:
        // The strip stays with the notice and why; nothing else changes.
        SetCaption(c_.info, slot(failureSlot));
        if (const int reason = ReasonSlot(change))
            SetCaption(c_.infoEx, slot(reason));
        return;
    }
    closeEdit();
}

}  // namespace vandrel::pages
