#include "tablet_agenda.h"

#include "tablet_family.h"

#include "server_controller.h"

namespace vandrel::pages::tablet {

namespace {

constexpr int kWidth = 773;
constexpr int kHeight = 1284;

}  // namespace

TIWTabletAgenda::TIWTabletAgenda(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletAgenda"), kWidth, kHeight, ContactDetails::FocusStyle()),
      ClassicSplitAgendaPage(Family(), *this, kWidth, kHeight, PanelSettings())
{
    setTitle(QStringLiteral("Personal Agenda"));
}

void TIWTabletAgenda::IWAppFormCreate()
{
    if (core::StartPageCreate(9))
        CreateAgenda();
}

void TIWTabletAgenda::IWAppFormRender()
{
    RenderAgenda(*this);
}

}  // namespace vandrel::pages::tablet
