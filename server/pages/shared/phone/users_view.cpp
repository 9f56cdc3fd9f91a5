#include "users_view.h"

#include "shared/frames/phone_frame.h"
#include "shared/logic/page_texts.h"
#include "shared/logic/users_admin.h"
#include "shared/logic/users_controller.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"

namespace vandrel::pages {

PhoneListUsersView::PhoneListUsersView(const FamilyPolicy& family, webforms::PhoneList& list)
    : family_(family), list_(list)
{
}

QString PhoneListUsersView::SortPicture(bool ascending) const
{
    return family_.pictures + (ascending ? QStringLiteral("icon_agenda_desc.png") : QStringLiteral("icon_agenda_asc.png"));
}

PhoneUsersView::PhoneUsersView(const FamilyPolicy& family, PhoneUsersControls controls)
    : PhoneListUsersView(family, controls.list), c_(controls)
{
}

void PhoneUsersView::Prepare()
{
    static const char* const kPictures[] = {"icon_menu.png",    "icon_agenda_desc.png",    "icon_close24.png",
                                            "icon_next.png",    "icon_contact_add.png",    "icon_contact_save.png",
                                            "icon_contact_delete.png", "icon_back.png"};
    for (size_t i = 0; i < c_.menu.size(); ++i)
        c_.menu[i]->setPicture(family_.pictures + QLatin1String(kPictures[i]));
    menuShown_ = true;
    showDetails(false);
    c_.editRegion.setVisible(false);
}

void PhoneUsersView::ToggleMenu()
{
    menuShown_ = !menuShown_;
    for (size_t i = 1; i < c_.menu.size(); ++i)
        c_.menu[i]->setVisible(menuShown_);
}

void PhoneListUsersView::ClearList()
{
    list_.clear();
}

void PhoneUsersView::SetWindowFlags(bool previous, bool next)
{
    c_.menu[7]->setVisible(previous);
    c_.menu[3]->setVisible(next);
}

void PhoneListUsersView::AddUser(const QStringList& data, int rowNumber)
{
    webforms::PhoneListItem item;
    item.caption = data[user_line::kName];
    item.notes = data[user_line::kLogin];
    item.image = family_.pictures + QStringLiteral("icon_user.png");
    item.detail = true;
    item.tag = rowNumber;
    item.data = data;
    list_.addItem(std::move(item));
}

void PhoneListUsersView::AddNoUser(const QString& caption)
{
    list_.addItem(SectionItem(caption));
}

bool PhoneListUsersView::HasUsers() const
{
    return list_.count() > 0;
}

void PhoneListUsersView::SelectFirstUser()
{
    list_.setSelectedIndex(0);
}

const QStringList* PhoneListUsersView::SelectedUser() const
{
    const int selected = list_.selectedIndex();
    if (selected < 0 || selected >= list_.count())
        return nullptr;
    return &list_.items()[size_t(selected)].data;
}

const QStringList* PhoneListUsersView::UserAt(int index) const
{
    const auto& items = list_.items();
    if (index >= 0 && index < int(items.size()) && items[size_t(index)].section)
        ++index;
    if (index < 0 || index >= int(items.size()))
        return nullptr;
    return &items[size_t(index)].data;
}

void PhoneListUsersView::ShowAddItem(const QString& caption)
{
    list_.clear();
    list_.addItem(SectionItem(caption));
}

void PhoneUsersView::ShowSortOrder(bool ascending)
{
    c_.menu[1]->setPicture(SortPicture(ascending));
}

void PhoneUsersView::showDetails(bool on)
{
    c_.detailsRegion.setVisible(on);
    c_.listRegion.setVisible(!on);
}

void PhoneUsersView::OpenOperation(int)
{
    SetCaption(c_.back, UsersText(43));
    showDetails(true);
    c_.editRegion.setVisible(true);
}

void PhoneUsersView::CloseOperation()
{
    c_.editRegion.setVisible(false);
}

bool PhoneUsersView::OperationOpen() const
{
    return c_.editRegion.isVisible();
}

void PhoneUsersView::OpenDetails(int index)
{
    SetCaption(c_.back, UsersText(c_.editRegion.isVisible() ? 43 : 21));
    list_.setSelectedIndex(index);
    showDetails(true);
}

bool PhoneUsersView::DetailsShown() const
{
    return c_.detailsRegion.isVisible();
}

void PhoneUsersView::LeaveDetails()
{
    showDetails(false);
}

void PhoneUsersView::ShowOperationDetails()
{
    SetCaption(c_.back, UsersText(43));
    showDetails(true);
}

}  // namespace vandrel::pages
