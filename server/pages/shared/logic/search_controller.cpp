#include "search_controller.h"

#include "shared/logic/page_texts.h"
#include "shared/logic/phonebook_list.h"

#include "server_controller.h"
#include "user_session.h"

#include "webforms/input_controls.h"

namespace vandrel::pages {

using core::TIWUserSession;

SearchController::SearchController(const FamilyPolicy& family, SearchControls controls)
    : family_(family), c_(controls)
{
}

void SearchController::Create()
{
    TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    const QString personal = FillSlot(*s, 11, QStringLiteral("Personal Agenda"));
    const QString internal = FillSlot(*s, 12, QStringLiteral("Internal Agenda"));
    const QString common = FillSlot(*s, 13, QStringLiteral("Common Agenda"));
    ShowSessionFilter();

    QStringList items;
    entries_.clear();
    if (s->a_SearchPersonal) {
        items << personal;
        entries_.push_back(kPersonalAgenda);
    }
    if (s->a_SearchInternal) {
        items << internal;
        entries_.push_back(kInternalAgenda);
    }
    if (s->a_SearchCommon) {
        items << common;
        entries_.push_back(kCommonAgenda);
    }
    c_.books.setItems(items);
    SelectEntry(s->a_TipAgenda);
}

void SearchController::ShowSessionFilter()
{
    const TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    c_.name.setText(s->a_FiltruNume);
    c_.company.setText(s->a_FiltruCompanie);
    c_.department.setText(s->a_FiltruDepartament);
    c_.deskPhone.setText(s->a_FiltruTelFix);
    c_.mobile.setText(s->a_FiltruTelMobil);
    c_.fax.setText(s->a_filtruFax);
    c_.mail.setText(s->a_FiltruMail);
    c_.note.setText(s->a_FiltruNota);
    c_.privat.setChecked(s->a_FiltruPrivat);
}

void SearchController::SelectEntry(int tipAgenda)
{
    int index = entries_.empty() ? -1 : 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i] == tipAgenda) {
            index = int(i);
            break;
        }
    }
    c_.books.setItemIndex(index);
}

void SearchController::Filter()
{
    TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    const int entry = c_.books.itemIndex();
    if (entry >= 0 && entry < int(entries_.size()))
        s->a_TipAgenda = entries_[size_t(entry)];
    s->a_TipOperatie = 0;
    s->a_DirRec = 0;
    s->a_FiltruNume = c_.name.text();
    s->a_FiltruCompanie = c_.company.text();
    s->a_FiltruDepartament = c_.department.text();
    s->a_FiltruTelefon.clear();
    s->a_FiltruTelFix = c_.deskPhone.text();
    s->a_FiltruTelMobil = c_.mobile.text();
    s->a_filtruFax = c_.fax.text();
    s->a_FiltruMail = c_.mail.text();
    s->a_FiltruNota = c_.note.text();
    s->a_FultruAsc = true;
    s->a_FultruAscComp = true;
    s->a_FiltruPrivat = c_.privat.isChecked();
    s->a_FiltruExtins = true;
    ShowPage(family_, PageKind::Agenda);
}

void SearchController::Clear()
{
    TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    ResetPhonebookState(*s, true);
    SelectEntry(kPersonalAgenda);
    ShowSessionFilter();
}

void SearchController::Back()
{
    TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    ResetPhonebookState(*s, false);
    ShowPage(family_, PageKind::Desktop);
}

}  // namespace vandrel::pages
