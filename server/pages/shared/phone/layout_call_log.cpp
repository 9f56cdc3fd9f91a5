/*
 * Builds the phone's call log from two regions that both cover the whole page: the history list
 * with its round buttons, and the contact of an entry with the back and recall buttons. The
 * constructor creates the controls, hands them to view_, details_, actions_ and callLog_, then
 * places them and binds their events. A click goes from here to callLog_, which was given the
 * view, the details and the actions to work with; the menu toggle alone goes straight to view_.
 * Creation fills the page through callLog_.Create() once StartPageCreate has agreed, and rendering
 * sets the title before the content.
 */
#include "shared/phone/layout_pages.h"

#include "shared/logic/contained.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages {

namespace {

// Starts from the call log's common settings for the family and replaces just layout.nameField, so
// a change in CallLogPanelSettings still reaches this page.
ActionPanelSettings panelSettings(const FamilyPolicy& family)
{
    ActionPanelSettings s = CallLogPanelSettings(family);
    s.layout.nameField = 200;
    return s;
}

}  // namespace

// Members are built in the order the class declares them, so the controls and fields exist before
// details_, actions_, view_ and callLog_ take them; keep those four last and in that order. The
// lambda given to actions_ reads callLog_, which is built later, so it must not run during
// construction. The number given to TIWIButtonMenu is the index to leave out: 6 drops the FaceTime
// button, while 9 lies past the last index, 8, and drops none.
PhoneLayoutCallLog::PhoneLayoutCallLog(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                                       const PhoneLayout& layout)
    : PhoneRegionForm(session, className, PhoneStyleHeader() + ContactDetails::FocusStyle(), layout.regionHeight),
      IWRegionLeft(*this, QStringLiteral("IWRegionLeft")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      TIWIButtonMenu(IWRegionLeft, family.faceTime ? 9 : 6),
      TIWIPhoneMenu1(IWRegionLeft, QStringLiteral("TIWIPhoneMenu1")),
      IWRegionRight(*this, QStringLiteral("IWRegionRight")),
      TIWIPhoneScrollRegion1(IWRegionRight, QStringLiteral("TIWIPhoneScrollRegion1")),
      TIWIPhoneButton2(TIWIPhoneScrollRegion1, QStringLiteral("TIWIPhoneButton2")),
      TIWIPhoneButton1(TIWIPhoneScrollRegion1, QStringLiteral("TIWIPhoneButton1")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      details_(fields, TIWIPhoneScrollRegion1),
      actions_(TIWIPhoneScrollRegion1, *this, details_, family,
               [this] { return callLog_.SelectedContact(); }, panelSettings(family)),
      view_(family, PhoneCallLogControls{IWRegionLeft, IWRegionRight, TIWIPhoneList1, menuButtons()}),
      callLog_(family, CallLogControls{TIWIPhoneButton1, &TIWIPhoneButton2, &TIWAdvMessageDialog1}, view_, details_,
               actions_)
{
    setTitle(CallLogController::DesignTitle(family));
    // actions_ needs details_ in its constructor, so details_ can be told of actions_ only now
    // that both exist.
    details_.setActions(&actions_);
    details_.PregatireDate(2);
    layOut(layout.callLogMenuFromTop);
    bindEvents();
}

void PhoneLayoutCallLog::layOut(bool menuFromTop)
{
    // Left region: the list fills it, the round buttons float over it.
    IWRegionLeft.setBounds(0, 0, kWidth, pageHeight());
    StylePhoneList(TIWIPhoneList1, 85);
    TIWIPhoneMenu1.setAlign(webforms::Align::Bottom);
    TIWIPhoneMenu1.setHorizontal(true);

    const auto m = menuButtons();
    if (menuFromTop) {
        // Over the page's top corners: the menu, the GSM and SMS lists and
        // the close down the right edge, the e-mails, CTI and Skype lists and
        // the clear down the left.
        using enum MenuColumn;
        // Rows count from 0 in each column. m[6] gets no place on this grid, which fits a family
        // without the FaceTime button.
        PlaceOnMenuGrid({{m[0], Right, 0},
                         {m[1], Right, 1},
                         {m[2], Right, 2},
                         {m[4], Right, 3},
                         {m[3], Left, 0},
                         {m[5], Left, 1},
                         {m[7], Left, 2},
                         {m[8], Left, 3}},
                        pageHeight());
    } else {
        // Over the list the buttons start lower and leave room for the menu bar.
        const int right = kRoundMenuRight;
        const int left = kRoundMenuLeft;
        const int bottom = pageHeight() - kRoundButtonHeight - 40;
        // Without the FaceTime button the left column closes up.
        const int step = m[6] ? 35 : 0;
        // Neighbours in a column are 35 apart. With FaceTime, m[6] stands at 75, m[7] at 75 + 35 =
        // 110 and m[8] at 145. Without it m[6] is null and step is 0, so m[7] moves up to 75 and
        // m[8] to 110.
        PlaceRoundButtons({{m[0], right, bottom},
                           {m[1], right, 40},
                           {m[2], right, 75},
                           {m[3], right, 110},
                           {m[4], right, 145},
                           {m[5], left, 40},
                           {m[6], left, 75},
                           {m[7], left, 75 + step},
                           {m[8], left, 110 + step}});
    }

    // Right region: back and recall over the contact's fields.
    IWRegionRight.setBounds(0, 0, kWidth, pageHeight());
    // The region has the same bounds as the left one, so it starts hidden and the page opens on
    // the list.
    IWRegionRight.setVisible(false);
    TIWIPhoneScrollRegion1.setAlign(webforms::Align::Client);
    TIWIPhoneButton2.setBounds(6, 6, 110, 30);
    TIWIPhoneButton2.setStyle(webforms::Button::Style::Back);
    // 100 wide and starting 106 before the right edge, it keeps the same margin of 6 that the back
    // button has on the left.
    TIWIPhoneButton1.setBounds(kWidth - 106, 6, 100, 30);
    // The buttons above end at 6 + 30 = 36, so the fields begin 12 below them.
    fields.LayOut(48);
}

void PhoneLayoutCallLog::bindEvents()
{
    TIWIButtonMenu[0].onAsyncClick([this] { view_.ToggleMenu(); });
    // Each list's button shows its kind, wherever the family's lists place it.
    const auto m = menuButtons();
    // Pairs by button index, not by position on the page. Indexes 0, 4 and 8 are left out because
    // they are the menu toggle, close and clear, bound separately.
    const std::pair<webforms::Button*, int> kinds[] = {{m[1], kHistoryGsm},      {m[2], kHistorySms},
                                                       {m[3], kHistoryEmail},    {m[5], kHistoryCti},
                                                       {m[6], kHistoryFaceTime}, {m[7], kHistorySkype}};
    // m[6] is null without FaceTime, hence the test before binding. The handler keeps its own copy
    // of kind, since the array is gone by the time a click arrives.
    for (const auto& [button, kind] : kinds) {
        if (button)
            button->onClick([this, kind = kind] { callLog_.ShowKind(kind); });
    }
    TIWIButtonMenu[4].onClick([this] { callLog_.Close(); });
    TIWIButtonMenu[8].onClick([this] { callLog_.AskClear(); });
    // Button 8 only asks; the clearing itself is decided here by the index of the dialog button
    // pressed, 100 for the first and 101 for the second.
    TIWAdvMessageDialog1.onButtonClick(
        [this](const webforms::DialogButtonClick& c) { callLog_.ClearDialogButton(c.buttonIndex); });
    TIWIPhoneList1.onAsyncItemClick([this](int index) { callLog_.EntryClick(index); });
    TIWIPhoneButton2.onAsyncClick([this] { callLog_.Back(); });
    TIWIPhoneButton1.onAsyncClick([this] { callLog_.Recall(); });
}

void PhoneLayoutCallLog::IWAppFormCreate()
{
    // On refusal the controller's Create() is not run, so no history is read for the page.
    if (!core::StartPageCreate(10))
        return;
    Contained([this] { callLog_.Create(); });
}

void PhoneLayoutCallLog::IWAppFormRender()
{
    callLog_.ShowTitle(*this);
    callLog_.Render();
}

}  // namespace vandrel::pages
