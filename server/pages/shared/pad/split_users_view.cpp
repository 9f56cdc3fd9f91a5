#include "split_users_view.h"

#include "shared/logic/users_controller.h"

#include "webforms/list_controls.h"
#include "webforms/tablet_controls.h"

#include <algorithm>

namespace vandrel::pages {

namespace {

enum MenuItem { kSortItem = 0 };
// An add names no user yet.
constexpr int kAddOperation = 1;

}  // namespace

SplitUsersView::SplitUsersView(const FamilyPolicy& family, SplitUsersControls controls)
    : PhoneListUsersView(family, controls.list), c_(controls)
{
}

void SplitUsersView::Prepare()
{
    c_.header.setCaption(UsersText(1));
    c_.header.setButtonCaption(webforms::PhoneHeader::Left, UsersText(2));
    c_.header.setButtonCaption(webforms::PhoneHeader::Right, UsersText(3));
    static const char* const kPictures[] = {"icon_agenda_desc.png", "icon_contact_add.png", "icon_contact_save.png",
                                            "icon_contact_delete.png", "icon_close24.png"};
    std::vector<webforms::PhoneMenuItem> items;
    for (int i = 0; i < 5; ++i)
        items.push_back({UsersText(21 + i), family_.pictures + QLatin1String(kPictures[i]), {}, false});
    c_.menu.setItems(std::move(items));
    c_.menu.setSelectedIndex(kSortItem);
    CloseOperation();
}

void SplitUsersView::ClearList()
{
    PhoneListUsersView::ClearList();
    c_.menu.setSelectedIndex(kSortItem);
}

void SplitUsersView::SetWindowFlags(bool previous, bool next)
{
    c_.header.setButtonVisible(webforms::PhoneHeader::Left, previous);
    c_.header.setButtonVisible(webforms::PhoneHeader::Right, next);
}

void SplitUsersView::ShowSortOrder(bool ascending)
{
    c_.menu.setItemPicture(kSortItem, SortPicture(ascending));
}

void SplitUsersView::ShowUserName(const QString& name)
{
    c_.header.setCaption(name);
}

void SplitUsersView::OpenOperation(int operation)
{
    if (operation == kAddOperation)
        c_.header.setCaption(QString());
    c_.editRegion.setVisible(true);
    fitList();
}

void SplitUsersView::CloseOperation()
{
    c_.editRegion.setVisible(false);
    fitList();
}

bool SplitUsersView::OperationOpen() const
{
    return c_.editRegion.isVisible();
}

void SplitUsersView::OpenDetails(int index)
{
    list_.setSelectedIndex(index);
}

void SplitUsersView::fitList()
{
    if (!c_.editRegion.isVisible()) {
        list_.setAlign(webforms::Align::Client);
        return;
    }
    list_.setAlign(webforms::Align::None);
    list_.setBounds(0, 0, kListWidth, std::max(c_.column.height() - c_.editRegion.height(), 0));
}

}  // namespace vandrel::pages
