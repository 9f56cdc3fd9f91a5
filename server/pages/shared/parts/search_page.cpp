#include "search_page.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages {

namespace {

const QString kTitle = QStringLiteral("Advanced filter");

}  // namespace

SearchPage::SearchPage(const FamilyPolicy& family, webforms::Container& content, const SearchPageLayout& layout)
    : IWLabel1(content, QStringLiteral("IWLabel1")),
      IWFilterName(content, QStringLiteral("IWFilterName")),
      IWLabel2(content, QStringLiteral("IWLabel2")),
      IWFilterCompany(content, QStringLiteral("IWFilterCompany")),
      IWLabel3(content, QStringLiteral("IWLabel3")),
      IWFilterDeparment(content, QStringLiteral("IWFilterDeparment")),
      IWLabel4(content, QStringLiteral("IWLabel4")),
      IWFilterMail(content, QStringLiteral("IWFilterMail")),
      IWLabel5(content, QStringLiteral("IWLabel5")),
      IWFilterFixPhone(content, QStringLiteral("IWFilterFixPhone")),
      IWLabel6(content, QStringLiteral("IWLabel6")),
      IWFilterMobilePhone(content, QStringLiteral("IWFilterMobilePhone")),
      IWLabel7(content, QStringLiteral("IWLabel7")),
      IWFilterFax(content, QStringLiteral("IWFilterFax")),
      IWLabel8(content, QStringLiteral("IWLabel8")),
      IWFilterNote(content, QStringLiteral("IWFilterNote")),
      IWCheckBox1(content, layout.privateBoxName),
      IWComboBox1(content, QStringLiteral("IWComboBox1")),
      TIWIPhoneButton1(content, QStringLiteral("TIWIPhoneButton1")),
      TIWIPhoneButton2(content, QStringLiteral("TIWIPhoneButton2")),
      search_(family, SearchControls{IWFilterName, IWFilterCompany, IWFilterDeparment, IWFilterMail, IWFilterFixPhone,
                                     IWFilterMobilePhone, IWFilterFax, IWFilterNote, IWCheckBox1, IWComboBox1})
{
    const SearchPageLayout& l = layout;
    const std::pair<webforms::Label*, webforms::Edit*> rows[] = {
        {&IWLabel1, &IWFilterName},     {&IWLabel2, &IWFilterCompany},     {&IWLabel3, &IWFilterDeparment},
        {&IWLabel4, &IWFilterMail},     {&IWLabel5, &IWFilterFixPhone},    {&IWLabel6, &IWFilterMobilePhone},
        {&IWLabel7, &IWFilterFax},      {&IWLabel8, &IWFilterNote}};
    for (int i = 0; i < 8; ++i) {
        rows[i].first->setBounds(l.left, l.top + i * l.step, l.width, 16);
        rows[i].first->font().bold = true;
        rows[i].second->setBounds(l.left, l.top + 16 + i * l.step, l.width, l.fieldHeight);
        // Enter in any of the texts filters.
        rows[i].second->setDefaultButton(&TIWIPhoneButton1);
    }
    const int below = l.top + 8 * l.step;
    IWCheckBox1.setBounds(l.left, below, l.width, 24);
    IWCheckBox1.setChecked(true);
    IWComboBox1.setBounds(l.left, below + 30, l.width, l.fieldHeight);
    const int buttons = below + 30 + l.fieldHeight + 10;
    const int half = (l.width - 10) / 2;
    TIWIPhoneButton1.setBounds(l.left, buttons, half, 34);
    TIWIPhoneButton2.setBounds(l.left + half + 10, buttons, half, 34);
    for (webforms::Button* b : {&TIWIPhoneButton1, &TIWIPhoneButton2})
        b->setStyle(webforms::Button::Style::Round);

    TIWIPhoneButton1.onClick([this] { TIWIPhoneButton1ButtonClick(); });
    TIWIPhoneButton2.onAsyncClick([this] { TIWIPhoneButton2AsyncButtonClick(); });
}

void SearchPage::CreateSearch(webforms::Control& heading)
{
    if (!core::StartPageCreate(4))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    Contained([&] {
        ApplyCaptions(s, {{heading, 1, kTitle},
                          {IWLabel1, 2, QStringLiteral("Name")},
                          {IWLabel2, 3, QStringLiteral("Company")},
                          {IWLabel3, 4, QStringLiteral("Department")},
                          {IWLabel4, 5, QStringLiteral("E-mail")},
                          {IWLabel5, 6, QStringLiteral("Desk phone")},
                          {IWLabel6, 7, QStringLiteral("Mobile phone")},
                          {IWLabel7, 8, QStringLiteral("Fax")},
                          {IWLabel8, 9, QStringLiteral("Skype / Note")},
                          {IWCheckBox1, 10, QStringLiteral("Include private information")},
                          {TIWIPhoneButton1, 15, QStringLiteral("Filter")},
                          {TIWIPhoneButton2, 16, QStringLiteral("Clear filter")}});
    });
    Contained([this] { search_.Create(); });
}

QString SearchPage::BackCaption()
{
    const core::TIWUserSession* s = core::UserSession();
    const QString fallback = QStringLiteral("Desktop");
    return s ? SlotText(*s, 14, fallback) : fallback;
}

void SearchPage::RenderSearch(webforms::Form& form)
{
    SetSlotTitle(form, 1, kTitle);
}

void SearchPage::TIWIPhoneButton1ButtonClick()
{
    Contained([this] { search_.Filter(); });
}

void SearchPage::TIWIPhoneButton2AsyncButtonClick()
{
    Contained([this] { search_.Clear(); });
}

void SearchPage::Back()
{
    Contained([this] { search_.Back(); });
}

}  // namespace vandrel::pages
