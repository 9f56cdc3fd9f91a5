#include "phonetext_agenda.h"

#include "phonetext_family.h"

#include "shared/classic/agenda_events.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::phonetext {

TIWPhoneTextAgenda::TIWPhoneTextAgenda(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWPhoneTextAgenda"), kTextPhoneWidth, kListViewHeight,
                  ContactDetails::FocusStyle()),
      ClassicAgendaPage(Family(), *this, nullptr),
      actions_(IWRegionRight, details_, Family(), AgendaContactSource(details_))
{
    setTitle(QStringLiteral("Personal Agenda"));
    LeftButton.setCaption(QStringLiteral("Înapoi"));
    RightButton.setCaption(QStringLiteral("Înainte"));
    // A side shown stands at Left 1.
    IWRegionLeft.setLeft(1);
    IWRegionRight.setLeft(1);
    // The fields: a caption over each, one under the other.
    for (int k = 0; k < 20; ++k) {
        fields.label(k).setBounds(7, 8 + k * 58, 150, 18);
        fields.label(k).font().bold = true;
        fields.edit(k).setBounds(7, 28 + k * 58, 300, 21);
    }
    details_.setActions(&actions_);
    beforeListClick_ = [this] { notice.Hide(); };
}

void TIWPhoneTextAgenda::IWAppFormCreate()
{
    CreateAgenda([this] {
        SetCaption(notice.IWButtonErr, AgendaText(27));
        actions_.Create();
    });
}

void TIWPhoneTextAgenda::IWAppFormRender()
{
    // The rights notice stands in the page where other families open a dialog.
    const int pending = core::UserSession() ? core::UserSession()->a_TipMesaj : 0;
    agenda_.Render(*this);
    if (pending >= 1 && pending <= 3)
        notice.Show(AgendaText(55), AgendaText(32 + pending), AgendaText(36));
}

}  // namespace vandrel::pages::phonetext
