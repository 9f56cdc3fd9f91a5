#include "smartphone_agenda.h"

#include "shared/classic/agenda_events.h"
#include "smartphone_family.h"

namespace vandrel::pages::smartphone {

TIWSmartPhoneAgenda::TIWSmartPhoneAgenda(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWSmartPhoneAgenda"), kClassicWidth, kListViewHeight,
                  ContactDetails::FocusStyle()),
      ClassicAgendaPage(Family(), *this, &TIWAdvMessageDialog2),
      TIWAdvMessageDialog2(*this, QStringLiteral("TIWAdvMessageDialog2")),
      actions_(IWRegionRight, *this, details_, Family(), AgendaContactSource(details_), PanelSettings())
{
    setTitle(QStringLiteral("Personal Agenda"));
    TIWIPhoneHeader1.setCaption(QStringLiteral("Agenda personala"));
    LayOutFields(fields);
    details_.setActions(&actions_);
    TIWAdvMessageDialog2.onAsyncButtonClick([this](const webforms::DialogButtonClick&) { agenda_.NoticeButton(); });
}

void TIWSmartPhoneAgenda::IWAppFormCreate()
{
    CreateAgenda([this] { actions_.Create(); });
}

void TIWSmartPhoneAgenda::IWAppFormRender()
{
    agenda_.Render(*this);
}

}  // namespace vandrel::pages::smartphone
