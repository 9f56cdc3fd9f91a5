#include "smartphone_setup.h"

#include "smartphone_family.h"

namespace vandrel::pages::smartphone {

namespace {

constexpr int kHeight = 440;

}  // namespace

TIWSmartPhoneSetup::TIWSmartPhoneSetup(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWSmartPhoneSetup"), kClassicWidth, kHeight),
      SetupContent(static_cast<webforms::Container&>(*this)),
      SetupPage(Family(), IWRegion1, QStringLiteral("IWButton1"), QStringLiteral("IWButton2"))
{
    setTitle(QStringLiteral("Settings"));
    IWRegion1.setBounds(20, 0, kClassicContentWidth, kHeight);
    const int tops[] = {12, 76, 140, 204, 269};
    int i = 0;
    for (const auto& [label, list] : rows()) {
        label->setBounds(59, tops[i], 201, 18);
        label->font().bold = true;
        list->setBounds(59, tops[i] + 20, 201, 24);
        ++i;
    }
    IWCheckBox1.setBounds(59, 335, 201, 22);
    IWButton1.setBounds(59, 400, 75, 25);
    IWButton2.setBounds(185, 400, 75, 25);
}

}  // namespace vandrel::pages::smartphone
