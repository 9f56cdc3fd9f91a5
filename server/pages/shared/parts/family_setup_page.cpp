#include "family_setup_page.h"

#include "shared/logic/page_texts.h"

#include "cookies.h"
#include "server_controller.h"
#include "user_session.h"

#include "webforms/form.h"
#include "webforms/session.h"

#include <exception>

namespace vandrel::pages {

SetupPage::SetupPage(const FamilyPolicy& family, webforms::Container& content, const QString& saveName,
                     const QString& closeName)
    : IWLabel1(content, QStringLiteral("IWLabel1"), QStringLiteral("Tip dispozitiv")),
      IWComboBox1(content, QStringLiteral("IWComboBox1")),
      IWLabel2(content, QStringLiteral("IWLabel2"), QStringLiteral("Tip afisare")),
      IWComboBox2(content, QStringLiteral("IWComboBox2")),
      IWLabel3(content, QStringLiteral("IWLabel3"), QStringLiteral("Apel GSM")),
      IWComboBox3(content, QStringLiteral("IWComboBox3")),
      IWLabel4(content, QStringLiteral("IWLabel4"), QStringLiteral("Trimte SMS")),
      IWComboBox4(content, QStringLiteral("IWComboBox4")),
      IWLabel5(content, QStringLiteral("IWLabel5"), QString::fromUtf8("Limbă afișare")),
      IWComboBox5(content, QStringLiteral("IWComboBox5")),
      IWCheckBox1(content, QStringLiteral("IWCheckBox1"), QStringLiteral("Caractere ASCII")),
      saveButton_(content, saveName, QString::fromUtf8("Salvează")),
      closeButton_(content, closeName, QString::fromUtf8("Închide")),
      family_(family)
{
    core::SetupControls c = controls();
    core::FillSetupLists(c);
    saveButton_.onClick([this] { Save(); });
    closeButton_.onClick([this] { ShowPage(family_, PageKind::Settings); });
}

core::SetupControls SetupPage::controls()
{
    return core::SetupControls{IWLabel1, IWComboBox1, IWLabel2, IWComboBox2, IWLabel3,    IWComboBox3,
                               IWLabel4, IWComboBox4, IWLabel5, IWComboBox5, IWCheckBox1, nullptr, nullptr};
}

std::array<std::pair<webforms::Label*, webforms::ComboBox*>, 5> SetupPage::rows()
{
    return {{{&IWLabel1, &IWComboBox1},
             {&IWLabel2, &IWComboBox2},
             {&IWLabel3, &IWComboBox3},
             {&IWLabel4, &IWComboBox4},
             {&IWLabel5, &IWComboBox5}}};
}

void SetupPage::CreateSetup(webforms::Control* heading)
{
    if (!core::StartPageCreate(0))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    core::SetupControls c = controls();
    try {
        core::SetSetupTexts(s, c);
        ApplyCaptions(s, {{saveButton_, 15, QStringLiteral("Save")}, {closeButton_, 16, QStringLiteral("Close")}});
        if (heading)
            ApplyCaptions(s, {{*heading, 17, QStringLiteral("Settings")}});
    } catch (const std::exception&) {
        // The controls not reached keep their design texts.
    }
    if (webforms::Session* session = webforms::Session::current())
        core::PreselectSetup(*session, c);
}

void SetupPage::LayOutSetupColumn(int left, int top)
{
    int y = top;
    for (const auto& [label, list] : rows()) {
        label->setBounds(left, y, 300, 18);
        label->font().bold = true;
        label->font().sizePt = 9;
        list->setBounds(left, y + 20, 300, 26);
        y += 54;
    }
    IWCheckBox1.setBounds(left, y, 300, 26);
    y += 34;
    saveButton_.setBounds(left, y + 8, 140, 34);
    closeButton_.setBounds(left + 160, y + 8, 140, 34);
    for (webforms::Button* b : {&saveButton_, &closeButton_})
        b->setStyle(webforms::Button::Style::Round);
}

void SetupPage::RenderSetup(webforms::Form& form)
{
    SetSlotTitle(form, 17, QStringLiteral("Settings"));
}

void SetupPage::Save()
{
    webforms::Session* session = webforms::Session::current();
    if (!session)
        return;
    // The device setup page's dial pause stays as it wrote it.
    if (family_.setupEmptiesSessionCookies)
        core::cookies::WriteEmptySessionCookies(*session);
    core::cookies::SetupChoices choices = core::SetupChoicesOf(controls());
    if (family_.setupEmptyLanguageClears && IWComboBox5.items().isEmpty())
        choices.language = -1;
    core::cookies::WriteSetupChoices(*session, choices);
    ShowPage(family_, PageKind::Settings);
}

}  // namespace vandrel::pages
