#include "tablettext_agenda.h"

#include "tablettext_family.h"

#include "server_controller.h"

namespace vandrel::pages::tablettext {

namespace {

constexpr int kWidth = 773;
constexpr int kHeight = 1284;

// The fields beside their action labels: name, wide and edited fields 380,
// the others 210.
TextActionSettings actionSettings()
{
    TextActionSettings s;
    s.layout = {380, 380, 210, 380};
    return s;
}

}  // namespace

TIWTabletTextAgenda::TIWTabletTextAgenda(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletTextAgenda"), kWidth, kHeight, ContactDetails::FocusStyle()),
      ClassicSplitAgendaPage(Family(), *this, kWidth, kHeight, actionSettings())
{
    setTitle(QStringLiteral("Personal Agenda"));
    LeftButton.setCaption(QStringLiteral("Înapoi"));
    RightButton.setCaption(QStringLiteral("Înainte"));
}

void TIWTabletTextAgenda::IWAppFormCreate()
{
    if (core::StartPageCreate(9))
        CreateAgenda();
}

void TIWTabletTextAgenda::IWAppFormRender()
{
    RenderAgenda(*this);
}

}  // namespace vandrel::pages::tablettext
