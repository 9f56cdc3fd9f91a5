#include "search_help_about.h"

#include <functional>

namespace vandrel::pages {

namespace {

constexpr int kColumnTop = PadStyleForm::kHeaderHeight + 40;
constexpr int kColumnHeight = 400;

void hideHeaderButtons(webforms::PhoneHeader& header, bool rightReturns, std::function<void()> back)
{
    header.setButtonVisible(webforms::PhoneHeader::Left, false);
    header.setButtonVisible(webforms::PhoneHeader::Right, false);
    if (rightReturns)
        header.onRightButtonClick(std::move(back));
}

}  // namespace

PadSearchPage::PadSearchPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                             const QString& privateBoxName)
    : PadStyleForm(session, className, family, true),
      SearchPage(family, *this, {144, kHeaderHeight + 24, 480, 62, 34, privateBoxName})
{
    setTitle(QStringLiteral("Advanced filter"));
    TIWIPhoneHeader1.setButtonVisible(webforms::PhoneHeader::Left, true);
    TIWIPhoneHeader1.onLeftButtonClick([this] { Back(); });
}

void PadSearchPage::IWAppFormCreate()
{
    CreateSearch(TIWIPhoneHeader1);
    TIWIPhoneHeader1.setButtonCaption(webforms::PhoneHeader::Left, BackCaption());
    ShowDeviceName();
}

void PadSearchPage::IWAppFormRender()
{
    RenderSearch(*this);
}

PadHelpPage::PadHelpPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                         const PadInfoLayout& layout)
    : PadStyleForm(session, className, family, true),
      PadCentredRegion(*this, kColumnTop, kColumnHeight),
      HelpPage(family, IWRegion1, *this, TIWIPhoneHeader1)
{
    setTitle(QStringLiteral("Help"));
    LayOutHelpColumn(10);
    hideHeaderButtons(TIWIPhoneHeader1, layout.headerRightReturns, [this] { TIWIPhoneButton6ButtonClick(); });
}

void PadHelpPage::IWAppFormCreate()
{
    if (CreateHelp())
        ShowDeviceName();
}

PadAboutPage::PadAboutPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                           const PadInfoLayout& layout)
    : PadStyleForm(session, className, family, true),
      PadCentredRegion(*this, kColumnTop, kColumnHeight),
      AboutPage(family, IWRegion1, TIWIPhoneHeader1, QStringLiteral("TIWIPhoneButton1"), true)
{
    setTitle(QStringLiteral("About"));
    LayOutAboutColumn(10);
    hideHeaderButtons(TIWIPhoneHeader1, layout.headerRightReturns, [this] { TIWIPhoneButton1ButtonClick(); });
}

void PadAboutPage::IWAppFormCreate()
{
    if (CreateAboutPage())
        ShowDeviceName();
}

}  // namespace vandrel::pages
