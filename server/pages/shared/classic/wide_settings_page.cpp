#include "wide_settings_page.h"

#include "shared/logic/page_texts.h"

namespace vandrel::pages {

namespace {

constexpr int kWidth = 769;
constexpr int kHeight = 1017;
constexpr int kRegionWidth = 545;
constexpr int kRegionHeight = 849;
constexpr int kMenuHeight = 48;
// The value edits stand this far right of their check boxes.
constexpr int kValueOffset = 224;

}  // namespace

WideSettingsRegions::WideSettingsRegions(webforms::Container& form)
    : TIWGradientLabel1(form, QStringLiteral("TIWGradientLabel1")),
      IWRegionHeader(form, QStringLiteral("IWRegionHeader")),
      IWLabelHeader(IWRegionHeader, QStringLiteral("IWLabelHeader")),
      TIWIPhoneRegion1(form, QStringLiteral("TIWIPhoneRegion1")),
      IWRegion1(TIWIPhoneRegion1, QStringLiteral("IWRegion1"))
{
}

WideSettingsPage::WideSettingsPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                                   std::function<void()> openSetup)
    : ClassicForm(session, className, kWidth, kHeight),
      WideSettingsRegions(static_cast<webforms::Container&>(*this)),
      ClassicSettingsPage(family, IWRegion1, TIWIPhoneRegion1, QStringLiteral("IWLabel5"), std::move(openSetup)),
      IWLabel3(IWRegion1, QStringLiteral("IWLabel3"), QStringLiteral("Interior")),
      IWLabel4(IWRegion1, QStringLiteral("IWLabel4"), QString::fromUtf8("Etichetă"))
{
    setTitle(SettingsTitle());
    // This page is no start page to keep on a home screen.
    TIWIPhoneStyle1.setHomeScreenIcon({});
    layOut();
}

void WideSettingsPage::layOut()
{
    LayOutHeaderBar(TIWGradientLabel1, kWidth);
    PlaceHeaderLabel(IWRegionHeader, IWLabelHeader, (kWidth - 465) / 2, 465);
    TIWIPhoneRegion1.setBounds(0, kListHeaderHeight + 10, kWidth, kHeight - kListHeaderHeight - 10);
    IWRegion1.setBounds(112, 0, kRegionWidth, kRegionHeight);
    TIWIPhoneMenu1.setBounds(0, TIWIPhoneRegion1.height() - kMenuHeight, kWidth, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 8;

    // Keys 1 to 3 of a page in the left pair of columns, 4 to 6 in the right.
    const int pairLeft[] = {40, 290};
    const std::pair<webforms::Label*, webforms::Label*> headings[] = {{&IWLabel1, &IWLabel2}, {&IWLabel3, &IWLabel4}};
    for (int c = 0; c < 2; ++c) {
        headings[c].first->setBounds(pairLeft[c], 16, 80, 18);
        headings[c].second->setBounds(pairLeft[c] + 86, 16, 150, 18);
        headings[c].first->font().bold = true;
        headings[c].second->font().bold = true;
    }
    int y = 38;
    webforms::Label* pages[] = {&IWLabelDSS1, &IWLabelDSS2, &IWLabelDSS3};
    for (int p = 0; p < 3; ++p) {
        pages[p]->setBounds(8, y + 27, 24, 24);
        pages[p]->font().bold = true;
        pages[p]->font().sizePt = 14;
        for (int i = 0; i < 6; ++i) {
            const size_t k = size_t(p * 6 + i);
            const int left = pairLeft[i / 3];
            const int top = y + (i % 3) * 27;
            IWEditTel[2 * k]->setBounds(left, top, 80, 21);
            IWEditTel[2 * k + 1]->setBounds(left + 86, top, 150, 21);
        }
        y += 3 * 27 + 14;
    }

    // Each check box carries its caption; the numbers stand to their right.
    y += 10;
    for (int i = 0; i < 6; ++i, y += 40)
        IWCheckBox[size_t(i)]->setBounds(40, y, 400, 21);
    const std::pair<webforms::Control*, webforms::Edit*> rows[] = {
        {IWCheckBox[6].get(), &IWEdit1}, {IWCheckBox[7].get(), &IWEdit2}, {&IWLabel5, &IWEdit3},
        {IWCheckBox[8].get(), &IWEdit4}, {IWCheckBox[9].get(), &IWEdit5}, {IWCheckBox[10].get(), &IWEdit6}};
    for (const auto& [caption, edit] : rows) {
        caption->setBounds(40, y, kValueOffset - 10, 21);
        edit->setBounds(40 + kValueOffset, y, 91, 21);
        y += 40;
    }
    IWLabel5.font().bold = true;
}

void WideSettingsPage::IWAppFormCreate()
{
    if (!CreateSettings(IWLabelHeader, QStringLiteral("/Files/Phone/")))
        return;
    SetCaption(IWLabel3, CaptionOf(IWLabel1));
    SetCaption(IWLabel4, CaptionOf(IWLabel2));
}

}  // namespace vandrel::pages
