#include "users_view.h"

#include "shared/frames/classic_frame.h"
#include "shared/logic/page_texts.h"
#include "shared/logic/users_admin.h"
#include "shared/logic/users_controller.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"

namespace vandrel::pages {

namespace {

// Slots of the users' group the layout shows.
constexpr int kSlotPrevious = 2;
constexpr int kSlotNext = 3;
constexpr int kSlotUsers = 21;
constexpr int kSlotNoUser = 42;
constexpr int kSlotContinue = 43;
constexpr int kSlotDetails = 44;

enum Item { kSort = 0, kAdd, kEdit, kDelete, kClose, kItems };

}  // namespace

ClassicUsersView::ClassicUsersView(const FamilyPolicy& family, ClassicUsersControls controls)
    : c_(controls), family_(family), users_(controls.list, kListCacheSize, kScrollStep)
{
}

void ClassicUsersView::setSortItem(bool ascending)
{
    // The picture names the order the next press gives.
    webforms::StaticMenuItem i;
    i.captionHtml = MenuItemHtml(family_, (ascending ? QStringLiteral("icon_agenda_desc.png")
                                                               : QStringLiteral("icon_agenda_asc.png")),
                                 UsersText(kSlotUsers));
    c_.menu.setItem(kSort, std::move(i));
}

void ClassicUsersView::Prepare()
{
    c_.menu.clear();
    static const char* const kIcons[] = {"icon_agenda_desc.png", "icon_contact_add.png", "icon_contact_save.png",
                                         "icon_contact_delete.png", "icon_close24.png"};
    for (int i = 0; i < kItems; ++i) {
        webforms::StaticMenuItem item;
        item.captionHtml = MenuItemHtml(family_, QLatin1String(kIcons[i]), UsersText(kSlotUsers + i));
        c_.menu.addItem(std::move(item));
    }
    c_.up.setPicture(family_.pictures + QStringLiteral("icon_up.png"));
    c_.down.setPicture(family_.pictures + QStringLiteral("icon_down.png"));
    users_.Clear();
    // The paging buttons show once a load finds a window that way.
    ShowPagingButtons(c_.left, c_.right, false, false);
    show(View::List);
}

void ClassicUsersView::ClearList()
{
    users_.Clear();
    // Every load leaves the menu on its first item.
    c_.menu.setSelectedIndex(kSort);
}

void ClassicUsersView::SetWindowFlags(bool previous, bool next)
{
    ShowPagingButtons(c_.left, c_.right, previous, next);
}

void ClassicUsersView::AddUser(const QStringList& data, int rowNumber)
{
    TPhoneList entry;
    entry.Caption = data.value(user_line::kName);
    entry.Note = data.value(user_line::kLogin);
    if (!family_.textOnly)
        entry.Image = family_.pictures + QStringLiteral("icon_user.png");
    entry.Data = data;
    entry.Tag = rowNumber;
    users_.AddEntry(std::move(entry));
}

void ClassicUsersView::AddNoUser(const QString& caption)
{
    users_.AddFixed(caption);
}

bool ClassicUsersView::HasUsers() const
{
    return users_.cache().count() > 0;
}

void ClassicUsersView::SelectFirstUser()
{
    users_.CautaTopItem();
}

const QStringList* ClassicUsersView::SelectedUser() const
{
    const int n = users_.SelectedEntry();
    return n ? &users_.cache().entry(n).Data : nullptr;
}

const QStringList* ClassicUsersView::UserAt(int index) const
{
    const int n = users_.ItemEntry(index);
    return n ? &users_.cache().entry(n).Data : nullptr;
}

void ClassicUsersView::ShowAddItem(const QString& caption)
{
    c_.list.clear();
    users_.AddFixed(caption);
}

bool ClassicUsersView::Scroll(bool down)
{
    return users_.Scroll(down, UsersText(kSlotNoUser)) && c_.list.selectedIndex() >= 0;
}

void ClassicUsersView::ShowSortOrder(bool ascending)
{
    setSortItem(ascending);
}

void ClassicUsersView::ShowUserName(const QString& name)
{
    SetCaption(c_.headerLabel, name);
}

void ClassicUsersView::show(View v)
{
    view_ = v;
    const bool list = v == View::List;
    const bool fields = v == View::Details || v == View::OperationDetails;
    c_.listSide.setVisible(!fields);
    c_.fields.setVisible(fields);
    c_.list.setVisible(list);
    c_.up.setVisible(list);
    c_.down.setVisible(list);
    c_.menu.setVisible(list);
    const bool operation = v == View::OperationDetails || v == View::Strip;
    c_.strip.setVisible(operation);
    c_.strip.setAlign(operation ? webforms::Align::Top : webforms::Align::None);
    switch (v) {
    case View::List: RestorePaging(c_.left, c_.right, UsersText(kSlotPrevious), UsersText(kSlotNext)); break;
    case View::Details:
    case View::OperationDetails:
        SetCaption(c_.left, UsersText(v == View::Details ? kSlotUsers : kSlotContinue));
        c_.left.setVisible(true);
        SetCaption(c_.right, UsersText(kSlotNext));
        c_.right.setVisible(false);
        break;
    case View::Strip:
        SetCaption(c_.left, UsersText(kSlotNext));
        c_.left.setVisible(false);
        SetCaption(c_.right, UsersText(kSlotDetails));
        c_.right.setVisible(true);
        break;
    }
}

void ClassicUsersView::OpenOperation(int operation)
{
    if (operation == 1)
        SetCaption(c_.headerLabel, QString());
    show(View::OperationDetails);
}

void ClassicUsersView::CloseOperation()
{
    show(View::List);
}

bool ClassicUsersView::OperationOpen() const
{
    return view_ == View::OperationDetails || view_ == View::Strip;
}

void ClassicUsersView::OpenDetails(int)
{
    RememberPaging(c_.left, c_.right);
    show(View::Details);
}

bool ClassicUsersView::DetailsShown() const
{
    return view_ == View::Details || view_ == View::OperationDetails;
}

void ClassicUsersView::LeaveDetails()
{
    show(view_ == View::OperationDetails ? View::Strip : View::List);
}

void ClassicUsersView::ShowOperationDetails()
{
    show(View::OperationDetails);
}

// ---- The wide page ----

void ClassicSplitUsersView::Prepare()
{
    ClassicUsersView::Prepare();
    c_.fields.setVisible(true);
}

void ClassicSplitUsersView::OpenOperation(int operation)
{
    if (operation == 1)
        SetCaption(c_.headerLabel, QString());
    c_.strip.setAlign(webforms::Align::Bottom);
    c_.strip.setVisible(true);
}

void ClassicSplitUsersView::CloseOperation()
{
    c_.strip.setAlign(webforms::Align::None);
    c_.strip.setVisible(false);
}

bool ClassicSplitUsersView::OperationOpen() const
{
    return c_.strip.isVisible();
}

void ClassicSplitUsersView::OpenDetails(int index)
{
    c_.list.setSelectedIndex(index);
}

}  // namespace vandrel::pages
