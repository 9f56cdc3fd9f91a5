#include "smartphone_setup.h"

#include "smartphone_settings.h"
#include "shared/page_texts.h"

#include "cookies.h"
#include "server_controller.h"
#include "user_session.h"

#include "webforms/session.h"

#include <exception>

namespace vandrel::pages::smartphone {

namespace {

constexpr int kHeight = 440;

}  // namespace

TIWSmartPhoneSetup::TIWSmartPhoneSetup(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWSmartPhoneSetup"), kClassicWidth, kHeight),
      IWRegion1(*this, QStringLiteral("IWRegion1")),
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
      IWButton1(IWRegion1, QStringLiteral("IWButton1"), QString::fromUtf8("Salvează")),
      IWButton2(IWRegion1, QStringLiteral("IWButton2"), QString::fromUtf8("Închide"))
{
    setTitle(QStringLiteral("Settings"));
    IWRegion1.setBounds(20, 0, kClassicContentWidth, kHeight);
    core::SetupControls c = controls();
    core::FillSetupLists(c);

    const std::pair<webforms::Label*, webforms::ComboBox*> rows[] = {{&IWLabel1, &IWComboBox1},
                                                                     {&IWLabel2, &IWComboBox2},
                                                                     {&IWLabel3, &IWComboBox3},
                                                                     {&IWLabel4, &IWComboBox4},
                                                                     {&IWLabel5, &IWComboBox5}};
    const int tops[] = {12, 76, 140, 204, 269};
    for (int i = 0; i < 5; ++i) {
        rows[i].first->setBounds(59, tops[i], 201, 18);
        rows[i].first->font().bold = true;
        rows[i].second->setBounds(59, tops[i] + 20, 201, 24);
    }
    IWCheckBox1.setBounds(59, 335, 201, 22);
    IWButton1.setBounds(59, 400, 75, 25);
    IWButton2.setBounds(185, 400, 75, 25);

    IWButton1.onClick([this] {
        // The session cookies of the browser's next session go first.
        core::cookies::WriteEmptySessionCookies(this->session());
        core::cookies::WriteSetupChoices(this->session(), core::SetupChoicesOf(controls()));
        show<TIWSmartPhoneSettings>();
    });
    IWButton2.onClick([this] { show<TIWSmartPhoneSettings>(); });
}

core::SetupControls TIWSmartPhoneSetup::controls()
{
    return core::SetupControls{IWLabel1, IWComboBox1, IWLabel2, IWComboBox2, IWLabel3,    IWComboBox3,
                               IWLabel4, IWComboBox4, IWLabel5, IWComboBox5, IWCheckBox1, nullptr, nullptr};
}

void TIWSmartPhoneSetup::IWAppFormCreate()
{
    if (!core::StartPageCreate(0))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    core::SetupControls c = controls();
    try {
        core::SetSetupTexts(s, c);
        ApplyCaptions(s, {{IWButton1, 15, QStringLiteral("Save")}, {IWButton2, 16, QStringLiteral("Close")}});
    } catch (const std::exception&) {
        // The controls not reached keep their design texts.
    }
    core::PreselectSetup(session(), c);
}

void TIWSmartPhoneSetup::IWAppFormRender()
{
    SetSlotTitle(*this, 17, QStringLiteral("Settings"));
}

}  // namespace vandrel::pages::smartphone
