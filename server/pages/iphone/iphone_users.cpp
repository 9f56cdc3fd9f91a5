#include "iphone_users.h"

#include "iphone_family.h"
#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::iphone {

TIWiPhoneUsers::TIWiPhoneUsers(webforms::Session& session)
    : PhoneRegionForm(session, QStringLiteral("TIWiPhoneUsers"), PhoneStyleHeader()),
      IWRegion1(*this, QStringLiteral("IWRegion1")),
      TIWIPhoneList1(IWRegion1, QStringLiteral("TIWIPhoneList1")),
      IWRegionEditDel(IWRegion1, QStringLiteral("IWRegionEditDel")),
      TIWIPhoneButton2(IWRegionEditDel, QStringLiteral("TIWIPhoneButton2"), QStringLiteral("Detalii")),
      IWLabelInfo(IWRegionEditDel, QStringLiteral("IWLabelInfo")),
      IWLabelInfoEx(IWRegionEditDel, QStringLiteral("IWLabelInfoEx")),
      TIWSaveDelButton(IWRegionEditDel, QStringLiteral("TIWSaveDelButton")),
      TIWCancelButton2(IWRegionEditDel, QStringLiteral("TIWCancelButton2")),
      IWRegion2(*this, QStringLiteral("IWRegion2")),
      TIWIPhoneButton1(IWRegion2, QStringLiteral("TIWIPhoneButton1"), QStringLiteral("Utilizatori")),
      IWLabel1(IWRegion2, QStringLiteral("IWLabel1")),
      IWLabel2(IWRegion2, QStringLiteral("IWLabel2")),
      IWLabel3(IWRegion2, QStringLiteral("IWLabel3")),
      IWLabel4(IWRegion2, QStringLiteral("IWLabel4")),
      IWLabel5(IWRegion2, QStringLiteral("IWLabel5")),
      IWLabel6(IWRegion2, QStringLiteral("IWLabel6")),
      IWLabel7(IWRegion2, QStringLiteral("IWLabel7")),
      IWLabel8(IWRegion2, QStringLiteral("IWLabel8")),
      IWEdit0(IWRegion2, QStringLiteral("IWEdit0")),
      IWEdit1(IWRegion2, QStringLiteral("IWEdit1")),
      IWEdit2(IWRegion2, QStringLiteral("IWEdit2")),
      IWEdit3(IWRegion2, QStringLiteral("IWEdit3")),
      IWEdit4(IWRegion2, QStringLiteral("IWEdit4")),
      IWEdit5(IWRegion2, QStringLiteral("IWEdit5")),
      IWEdit6(IWRegion2, QStringLiteral("IWEdit6")),
      IWEdit7(IWRegion2, QStringLiteral("IWEdit7")),
      IWCheckBox1(IWRegion2, QStringLiteral("IWCheckBox1")),
      IWCheckBox2(IWRegion2, QStringLiteral("IWCheckBox2")),
      IWCheckBox3(IWRegion2, QStringLiteral("IWCheckBox3")),
      IWCheckBox4(IWRegion2, QStringLiteral("IWCheckBox4")),
      IWCheckBox5(IWRegion2, QStringLiteral("IWCheckBox5")),
      IWCheckBox6(IWRegion2, QStringLiteral("IWCheckBox6")),
      IWCheckBox7(IWRegion2, QStringLiteral("IWCheckBox7")),
      IWCheckBox8(IWRegion2, QStringLiteral("IWCheckBox8")),
      IWCheckBox9(IWRegion2, QStringLiteral("IWCheckBox9")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      view_(Family(),
            PhoneUsersControls{IWRegion1, IWRegion2, TIWIPhoneList1, menuButtons(), IWRegionEditDel, TIWIPhoneButton1}),
      users_(Family(),
             UsersControls{IWLabelInfo, IWLabelInfoEx, TIWSaveDelButton, TIWCancelButton2, edits(),
                           {&IWLabel1, &IWLabel2, &IWLabel3, &IWLabel4, &IWLabel5, &IWLabel6, &IWLabel7, &IWLabel8},
                           boxes(), &TIWAdvMessageDialog1},
             view_)
{
    setTitle(QStringLiteral("Users administration"));
    layOut();
    bindEvents();
}

void TIWiPhoneUsers::layOut()
{
    IWRegion1.setBounds(0, 0, kWidth, kHeight);
    StylePhoneList(TIWIPhoneList1, 45);
    using enum MenuColumn;
    PlaceOnMenuGrid({{&TIWIButtonMenu[0], Right, 0},
                     {&TIWIButtonMenu[4], Left, 0},
                     {&TIWIButtonMenu[5], Left, 1},
                     {&TIWIButtonMenu[6], Left, 2},
                     {&TIWIButtonMenu[1], Right, 1},
                     {&TIWIButtonMenu[2], Right, 2},
                     {&TIWIButtonMenu[7], Left, kRoundMenuBottomRow},
                     {&TIWIButtonMenu[3], Right, kRoundMenuBottomRow}});

    // The edit region of a prepared operation, at the bottom over the list.
    IWRegionEditDel.setBounds(0, kHeight - 170, kWidth, 170);
    IWRegionEditDel.setColor(kPhoneBackground);
    IWRegionEditDel.setZIndex(3);
    IWRegionEditDel.setVisible(false);
    IWLabelInfo.setBounds(10, 8, 300, 20);
    IWLabelInfo.font().bold = true;
    IWLabelInfo.font().sizePt = 12;
    IWLabelInfoEx.setBounds(10, 32, 300, 20);
    IWLabelInfoEx.font().sizePt = 10;
    IWLabelInfoEx.setCssClass(QStringLiteral("vd-line"));
    TIWSaveDelButton.setBounds(10, 70, 145, 34);
    TIWCancelButton2.setBounds(165, 70, 145, 34);
    TIWIPhoneButton2.setBounds(10, 122, 110, 30);
    TIWIPhoneButton2.setStyle(webforms::Button::Style::Back);

    // The details: the back button, then label over field, then the boxes.
    IWRegion2.setBounds(0, 0, kWidth, kHeight);
    IWRegion2.setColor(kPhoneBackground);
    IWRegion2.setVisible(false);
    TIWIPhoneButton1.setBounds(6, 6, 110, 30);
    TIWIPhoneButton1.setStyle(webforms::Button::Style::Back);
    const std::array<webforms::Label*, 8> labels{&IWLabel1, &IWLabel2, &IWLabel3, &IWLabel4,
                                                 &IWLabel5, &IWLabel6, &IWLabel7, &IWLabel8};
    // Name, login, password, three extensions; the gateway pair after the boxes.
    const std::array<webforms::Edit*, 8> fields = edits();
    int y = 46;
    auto field = [&](int i) {
        labels[size_t(i)]->setBounds(10, y, 300, 16);
        labels[size_t(i)]->font().bold = true;
        labels[size_t(i)]->font().sizePt = 9;
        fields[size_t(i)]->setBounds(10, y + 16, 300, 28);
        fields[size_t(i)]->setMaxLength(50);
        y += 50;
    };
    for (int i = 0; i < 6; ++i)
        field(i);
    const std::array<webforms::CheckBox*, 9> checks = boxes();
    for (int i = 0; i < 7; ++i) {
        checks[size_t(i)]->setBounds(10, y, 300, 24);
        y += 28;
    }
    field(6);
    field(7);
    for (int i = 7; i < 9; ++i) {
        checks[size_t(i)]->setBounds(10, y, 300, 24);
        y += 28;
    }
}

void TIWiPhoneUsers::bindEvents()
{
    TIWIButtonMenu[0].onAsyncClick([this] { view_.ToggleMenu(); });
    const std::pair<webforms::Button*, void (UsersController::*)()> menu[] = {
        {&TIWIButtonMenu[1], &UsersController::Sort},         {&TIWIButtonMenu[2], &UsersController::Close},
        {&TIWIButtonMenu[3], &UsersController::NextPage},     {&TIWIButtonMenu[4], &UsersController::PrepareAdd},
        {&TIWIButtonMenu[5], &UsersController::PrepareEdit},  {&TIWIButtonMenu[6], &UsersController::PrepareDelete},
        {&TIWIButtonMenu[7], &UsersController::PreviousPage}};
    for (const auto& [button, handler] : menu)
        button->onClick([this, handler = handler] { Contained([&] { (users_.*handler)(); }); });
    TIWIPhoneList1.onAsyncItemClick([this](int index) { Contained([&] { users_.ItemClick(index); }); });
    TIWIPhoneButton1.onAsyncClick([this] { users_.Back(); });
    TIWIPhoneButton2.onAsyncClick([this] { users_.Details(); });
    TIWSaveDelButton.onClick([this] { Contained([this] { users_.Action(); }); });
    TIWCancelButton2.onClick([this] { Contained([this] { users_.Cancel(); }); });
    TIWAdvMessageDialog1.onAsyncButtonClick([this](const webforms::DialogButtonClick&) { users_.NoticeButton(); });
}

void TIWiPhoneUsers::IWAppFormCreate()
{
    if (!core::StartPageCreate(6))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    ApplyCaptions(s, {{IWLabelInfo, 26, QStringLiteral("Users")},
                      {TIWSaveDelButton, 27, QStringLiteral("Users")},
                      {TIWCancelButton2, 28, QStringLiteral("Users")}});
    Contained([this] { users_.Create(); });
}

void TIWiPhoneUsers::IWAppFormRender()
{
    SetSlotTitle(*this, 1, QStringLiteral("Users administration"));
    users_.Render();
}

}  // namespace vandrel::pages::iphone
