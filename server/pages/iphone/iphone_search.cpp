#include "iphone_search.h"

#include "iphone_family.h"
#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::iphone {

namespace {

const QString kTitle = QStringLiteral("Advanced filter");

}  // namespace

TIWiPhoneSearch::TIWiPhoneSearch(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneSearch"), PhoneFrame(618)),
      TIWIPhoneButton3(IWRegion1, QStringLiteral("TIWIPhoneButton3")),
      IWLabel1(IWRegion1, QStringLiteral("IWLabel1")),
      IWFilterName(IWRegion1, QStringLiteral("IWFilterName")),
      IWLabel2(IWRegion1, QStringLiteral("IWLabel2")),
      IWFilterCompany(IWRegion1, QStringLiteral("IWFilterCompany")),
      IWLabel3(IWRegion1, QStringLiteral("IWLabel3")),
      IWFilterDeparment(IWRegion1, QStringLiteral("IWFilterDeparment")),
      IWLabel4(IWRegion1, QStringLiteral("IWLabel4")),
      IWFilterMail(IWRegion1, QStringLiteral("IWFilterMail")),
      IWLabel5(IWRegion1, QStringLiteral("IWLabel5")),
      IWFilterFixPhone(IWRegion1, QStringLiteral("IWFilterFixPhone")),
      IWLabel6(IWRegion1, QStringLiteral("IWLabel6")),
      IWFilterMobilePhone(IWRegion1, QStringLiteral("IWFilterMobilePhone")),
      IWLabel7(IWRegion1, QStringLiteral("IWLabel7")),
      IWFilterFax(IWRegion1, QStringLiteral("IWFilterFax")),
      IWLabel8(IWRegion1, QStringLiteral("IWLabel8")),
      IWFilterNote(IWRegion1, QStringLiteral("IWFilterNote")),
      IWCheckBox1(IWRegion1, QStringLiteral("IWCheckBox1")),
      IWComboBox1(IWRegion1, QStringLiteral("IWComboBox1")),
      TIWIPhoneButton1(IWRegion1, QStringLiteral("TIWIPhoneButton1")),
      TIWIPhoneButton2(IWRegion1, QStringLiteral("TIWIPhoneButton2")),
      search_(Family(), SearchControls{IWFilterName, IWFilterCompany, IWFilterDeparment, IWFilterMail, IWFilterFixPhone,
                                       IWFilterMobilePhone, IWFilterFax, IWFilterNote, IWCheckBox1, IWComboBox1})
{
    setTitle(kTitle);
    TIWIPhoneButton3.setBounds(5, 3, 80, 28);
    TIWIPhoneButton3.setStyle(webforms::Button::Style::Back);
    TIWIPhoneButton3.setZIndex(2);

    const std::pair<webforms::Label*, webforms::Edit*> rows[] = {
        {&IWLabel1, &IWFilterName},     {&IWLabel2, &IWFilterCompany},     {&IWLabel3, &IWFilterDeparment},
        {&IWLabel4, &IWFilterMail},     {&IWLabel5, &IWFilterFixPhone},    {&IWLabel6, &IWFilterMobilePhone},
        {&IWLabel7, &IWFilterFax},      {&IWLabel8, &IWFilterNote}};
    for (int i = 0; i < 8; ++i) {
        rows[i].first->setBounds(20, kHeaderHeight + 8 + i * 52, 280, 16);
        rows[i].first->font().bold = true;
        rows[i].second->setBounds(20, kHeaderHeight + 24 + i * 52, 280, 28);
    }
    const int below = kHeaderHeight + 8 + 8 * 52;
    IWCheckBox1.setBounds(20, below, 280, 24);
    IWCheckBox1.setChecked(true);
    IWComboBox1.setBounds(20, below + 30, 280, 28);
    TIWIPhoneButton1.setBounds(20, below + 68, 135, 34);
    TIWIPhoneButton1.setStyle(webforms::Button::Style::Round);
    TIWIPhoneButton2.setBounds(165, below + 68, 135, 34);
    TIWIPhoneButton2.setStyle(webforms::Button::Style::Round);

    TIWIPhoneButton1.onClick([this] { TIWIPhoneButton1ButtonClick(); });
    TIWIPhoneButton2.onAsyncClick([this] { TIWIPhoneButton2AsyncButtonClick(); });
    TIWIPhoneButton3.onClick([this] { TIWIPhoneButton3ButtonClick(); });
}

void TIWiPhoneSearch::IWAppFormCreate()
{
    if (!core::StartPageCreate(4))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    Contained([&] {
        ApplyCaptions(s, {{IWLabelHeader, 1, kTitle},
                          {IWLabel1, 2, QStringLiteral("Name")},
                          {IWLabel2, 3, QStringLiteral("Company")},
                          {IWLabel3, 4, QStringLiteral("Department")},
                          {IWLabel4, 5, QStringLiteral("E-mail")},
                          {IWLabel5, 6, QStringLiteral("Desk phone")},
                          {IWLabel6, 7, QStringLiteral("Mobile phone")},
                          {IWLabel7, 8, QStringLiteral("Fax")},
                          {IWLabel8, 9, QStringLiteral("Skype / Note")},
                          {IWCheckBox1, 10, QStringLiteral("Include private information")},
                          {TIWIPhoneButton3, 14, QStringLiteral("Desktop")},
                          {TIWIPhoneButton1, 15, QStringLiteral("Filter")},
                          {TIWIPhoneButton2, 16, QStringLiteral("Clear filter")}});
    });
    Contained([this] { search_.Create(); });
}

void TIWiPhoneSearch::IWAppFormRender()
{
    SetSlotTitle(*this, 1, kTitle);
}

void TIWiPhoneSearch::TIWIPhoneButton1ButtonClick()
{
    Contained([this] { search_.Filter(); });
}

void TIWiPhoneSearch::TIWIPhoneButton2AsyncButtonClick()
{
    Contained([this] { search_.Clear(); });
}

void TIWiPhoneSearch::TIWIPhoneButton3ButtonClick()
{
    Contained([this] { search_.Back(); });
}

}  // namespace vandrel::pages::iphone
