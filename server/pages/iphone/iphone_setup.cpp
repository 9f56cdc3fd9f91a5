#include "iphone_setup.h"

#include "iphone_settings.h"
#include "shared/page_texts.h"

#include "cookies.h"
#include "server_controller.h"
#include "user_session.h"

#include "webforms/session.h"

#include <exception>

namespace vandrel::pages::iphone {

TIWiPhoneSetup::TIWiPhoneSetup(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneSetup"), PhoneFrame(450)),
      IWLabel1(IWRegion1, QStringLiteral("IWLabel1"), QStringLiteral("Tip dispozitiv")),
      IWComboBox1(IWRegion1, QStringLiteral("IWComboBox1")),
      IWLabel2(IWRegion1, QStringLiteral("IWLabel2"), QStringLiteral("Tip afisare")),
      IWComboBox2(IWRegion1, QStringLiteral("IWComboBox2")),
      IWLabel3(IWRegion1, QStringLiteral("IWLabel3"), QStringLiteral("Apel GSM")),
      IWComboBox3(IWRegion1, QStringLiteral("IWComboBox3")),
      IWLabel4(IWRegion1, QStringLiteral("IWLabel4"), QStringLiteral("Trimte SMS")),
      IWComboBox4(IWRegion1, QStringLiteral("IWComboBox4")),
      IWLabel5(IWRegion1, QStringLiteral("IWLabel5"), QString::fromUtf8("Limbă afișare")),
      IWComboBox5(IWRegion1, QStringLiteral("IWComboBox5")),
      IWCheckBox1(IWRegion1, QStringLiteral("IWCheckBox1"), QStringLiteral("Caractere ASCII")),
      TIWIPhoneButton1(IWRegion1, QStringLiteral("TIWIPhoneButton1"), QString::fromUtf8("Salvează")),
      TIWIPhoneButton2(IWRegion1, QStringLiteral("TIWIPhoneButton2"), QString::fromUtf8("Închide"))
{
    setTitle(QStringLiteral("Settings"));
    core::SetupControls c = controls();
    core::FillSetupLists(c);

    int y = kHeaderHeight + 10;
    for (webforms::Control* control : std::initializer_list<webforms::Control*>{
             &IWLabel1, &IWComboBox1, &IWLabel2, &IWComboBox2, &IWLabel3, &IWComboBox3, &IWLabel4, &IWComboBox4,
             &IWLabel5, &IWComboBox5, &IWCheckBox1}) {
        const bool label = dynamic_cast<webforms::Label*>(control) != nullptr;
        control->setBounds(10, y, 300, label ? 18 : 26);
        if (label) {
            auto* l = static_cast<webforms::Label*>(control);
            l->font().bold = true;
            l->font().sizePt = 9;
        }
        y += label ? 20 : 34;
    }
    TIWIPhoneButton1.setBounds(10, y + 8, 140, 34);
    TIWIPhoneButton2.setBounds(170, y + 8, 140, 34);
    for (webforms::Button* b : {&TIWIPhoneButton1, &TIWIPhoneButton2})
        b->setStyle(webforms::Button::Style::Round);

    TIWIPhoneButton1.onClick([this] { TIWIPhoneButton1ButtonClick(); });
    TIWIPhoneButton2.onClick([this] { TIWIPhoneButton2ButtonClick(); });
}

core::SetupControls TIWiPhoneSetup::controls()
{
    return core::SetupControls{IWLabel1, IWComboBox1, IWLabel2, IWComboBox2, IWLabel3,    IWComboBox3,
                               IWLabel4, IWComboBox4, IWLabel5, IWComboBox5, IWCheckBox1, nullptr, nullptr};
}

void TIWiPhoneSetup::IWAppFormCreate()
{
    if (!core::StartPageCreate(0))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    core::SetupControls c = controls();
    try {
        core::SetSetupTexts(s, c);
        ApplyCaptions(s, {{TIWIPhoneButton1, 15, QStringLiteral("Save")},
                          {TIWIPhoneButton2, 16, QStringLiteral("Close")},
                          {IWLabelHeader, 17, QStringLiteral("Settings")}});
    } catch (const std::exception&) {
        // The controls not reached keep their design texts.
    }
    core::PreselectSetup(session(), c);
}

void TIWiPhoneSetup::IWAppFormRender()
{
    SetSlotTitle(*this, 17, QStringLiteral("Settings"));
}

void TIWiPhoneSetup::TIWIPhoneButton1ButtonClick()
{
    // The dial pause stays as the device setup page wrote it.
    core::cookies::WriteSetupChoices(session(), core::SetupChoicesOf(controls()));
    show<TIWiPhoneSettings>();
}

void TIWiPhoneSetup::TIWIPhoneButton2ButtonClick()
{
    show<TIWiPhoneSettings>();
}

}  // namespace vandrel::pages::iphone
