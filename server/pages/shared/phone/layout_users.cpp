/*
 * Builds the users administration page: a list with round menu buttons, a strip over it for a
 * prepared add, edit or delete, and a second region with the user's fields. The constructor
 * creates the controls, passes them to view_ and users_, then places them and binds their events.
 * A menu button prepares an operation in users_, and the strip's two buttons then carry it out
 * through Action() or drop it through Cancel(). Creation sets the strip's captions and runs
 * users_.Create() once StartPageCreate has agreed; rendering sets the title and then lets users_
 * render.
 */
#include "shared/phone/layout_pages.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

#include <algorithm>

namespace vandrel::pages {

// The form base comes first, since UserFieldsPanel is built on it; the panel in turn supplies
// edits(), captions(), boxes() and fieldsRegion, to which IWRegion2 is just another name. view_
// and users_ are declared last because they take the finished controls, and users_ also takes
// view_.
PhoneLayoutUsers::PhoneLayoutUsers(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                                   const PhoneLayout& layout)
    : PhoneRegionForm(session, className, PhoneStyleHeader(), layout.regionHeight),
      UserFieldsPanel(*this, QStringLiteral("IWRegion2")),
      IWRegion1(*this, QStringLiteral("IWRegion1")),
      TIWIPhoneList1(IWRegion1, QStringLiteral("TIWIPhoneList1")),
      IWRegionEditDel(IWRegion1, QStringLiteral("IWRegionEditDel")),
      TIWIPhoneButton2(IWRegionEditDel, QStringLiteral("TIWIPhoneButton2"), QStringLiteral("Detalii")),
      IWLabelInfo(IWRegionEditDel, QStringLiteral("IWLabelInfo")),
      IWLabelInfoEx(IWRegionEditDel, QStringLiteral("IWLabelInfoEx")),
      TIWSaveDelButton(IWRegionEditDel, QStringLiteral("TIWSaveDelButton")),
      TIWCancelButton2(IWRegionEditDel, QStringLiteral("TIWCancelButton2")),
      TIWIPhoneButton1(IWRegion2, QStringLiteral("TIWIPhoneButton1"), QStringLiteral("Utilizatori")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      view_(family,
            PhoneUsersControls{IWRegion1, IWRegion2, TIWIPhoneList1, menuButtons(), IWRegionEditDel, TIWIPhoneButton1}),
      users_(family,
             UsersControls{IWLabelInfo, IWLabelInfoEx, TIWSaveDelButton, TIWCancelButton2, edits(),
                           captions(), boxes(), &TIWAdvMessageDialog1, &fieldsRegion},
             view_)
{
    setTitle(QStringLiteral("Users administration"));
    layOut();
    bindEvents();
}

void PhoneLayoutUsers::layOut()
{
    IWRegion1.setBounds(0, 0, kWidth, pageHeight());
    StylePhoneList(TIWIPhoneList1, 45);
    using enum MenuColumn;
    // Right of the grid stand menu, sort and close, left of it add, edit and delete, both from row
    // 0 down. The paging buttons keep apart on the bottom row, previous on the left and next on
    // the right.
    PlaceOnMenuGrid({{&TIWIButtonMenu[0], Right, 0},
                     {&TIWIButtonMenu[4], Left, 0},
                     {&TIWIButtonMenu[5], Left, 1},
                     {&TIWIButtonMenu[6], Left, 2},
                     {&TIWIButtonMenu[1], Right, 1},
                     {&TIWIButtonMenu[2], Right, 2},
                     {&TIWIButtonMenu[7], Left, kRoundMenuBottomRow},
                     {&TIWIButtonMenu[3], Right, kRoundMenuBottomRow}},
                    pageHeight());

    // The edit region of a prepared operation, over the list at the foot of
    // the phone's first screen: a longer page opens at its top, and the
    // strip must stand where the user is.
    IWRegionEditDel.setBounds(0, std::min(pageHeight(), kHeight) - 170, kWidth, 170);
    IWRegionEditDel.setColor(kPhoneBackground);
    // The strip overlaps the list, so it needs the higher stacking order to be seen and clicked.
    IWRegionEditDel.setZIndex(3);
    // Stays hidden until an operation is prepared.
    IWRegionEditDel.setVisible(false);
    IWLabelInfo.setBounds(10, 8, 300, 20);
    IWLabelInfo.font().bold = true;
    IWLabelInfo.font().sizePt = 12;
    // Two lines: whose row, and what a delete takes with him.
    IWLabelInfoEx.setBounds(10, 32, 300, 34);
    IWLabelInfoEx.font().sizePt = 10;
    IWLabelInfoEx.setCssClass(QStringLiteral("vd-line"));
    // The strip is 170 high and tightly filled: the text ends at 32 + 34 = 66, these two buttons
    // span 70 to 104 and the details button 122 to 152. Across, 10 + 145 and a gap of 10 lead to
    // 165, and the pair ends at 310 like the labels above.
    TIWSaveDelButton.setBounds(10, 70, 145, 34);
    TIWCancelButton2.setBounds(165, 70, 145, 34);
    TIWIPhoneButton2.setBounds(10, 122, 110, 30);
    TIWIPhoneButton2.setStyle(webforms::Button::Style::Back);

    // The details: the back button, then label over field, then the boxes.
    IWRegion2.setBounds(0, 0, kWidth, pageHeight());
    IWRegion2.setColor(kPhoneBackground);
    // It covers the same area as IWRegion1, so the page opens with the list and this region
    // hidden.
    IWRegion2.setVisible(false);
    TIWIPhoneButton1.setBounds(6, 6, 110, 30);
    TIWIPhoneButton1.setStyle(webforms::Button::Style::Back);
    LayOutUserFields(10, 46, 300);
}

void PhoneLayoutUsers::bindEvents()
{
    TIWIButtonMenu[0].onAsyncClick([this] { view_.ToggleMenu(); });
    // The table ties button indexes to controller methods. The indexes do not follow the places on
    // the grid, so moving a button in layOut() needs no change here.
    const std::pair<webforms::Button*, void (UsersController::*)()> menu[] = {
        {&TIWIButtonMenu[1], &UsersController::Sort},         {&TIWIButtonMenu[2], &UsersController::Close},
        {&TIWIButtonMenu[3], &UsersController::NextPage},     {&TIWIButtonMenu[4], &UsersController::PrepareAdd},
        {&TIWIButtonMenu[5], &UsersController::PrepareEdit},  {&TIWIButtonMenu[6], &UsersController::PrepareDelete},
        {&TIWIButtonMenu[7], &UsersController::PreviousPage}};
    // The method pointer is copied into the outer handler because the table is gone when a click
    // arrives. The inner lambda takes it by reference, so it has to run before the outer one
    // returns.
    for (const auto& [button, handler] : menu)
        button->onClick([this, handler = handler] { Contained([&] { (users_.*handler)(); }); });
    TIWIPhoneList1.onAsyncItemClick([this](int index) { Contained([&] { users_.ItemClick(index); }); });
    TIWIPhoneButton1.onAsyncClick([this] { users_.Back(); });
    TIWIPhoneButton2.onAsyncClick([this] { users_.Details(); });
    TIWSaveDelButton.onClick([this] { Contained([this] { users_.Action(); }); });
    TIWCancelButton2.onClick([this] { Contained([this] { users_.Cancel(); }); });
    // The button pressed is ignored: whichever one answers the notice leads to the same call.
    TIWAdvMessageDialog1.onAsyncButtonClick([this](const webforms::DialogButtonClick&) { users_.NoticeButton(); });
}

void PhoneLayoutUsers::IWAppFormCreate()
{
    // Leaving here also keeps the session pointer below from being dereferenced after a refusal.
    if (!core::StartPageCreate(6))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    // The constructor gives these three controls no text; their captions are looked up with the
    // user's session, which is fetched on creation.
    ApplyCaptions(s, {{IWLabelInfo, 26, QStringLiteral("Users")},
                      {TIWSaveDelButton, 27, QStringLiteral("Users")},
                      {TIWCancelButton2, 28, QStringLiteral("Users")}});
    Contained([this] { users_.Create(); });
}

void PhoneLayoutUsers::IWAppFormRender()
{
    SetSlotTitle(*this, 1, QStringLiteral("Users administration"));
    users_.Render();
}

}  // namespace vandrel::pages
