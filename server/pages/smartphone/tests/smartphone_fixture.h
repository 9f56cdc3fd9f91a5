#pragma once

// What the smartphone page tests share: the logon from a new smartphone
// logon page, and the user "ion" (FamilyTest).

#include "shared/classic/cached_list.h"
#include "shared/tests/family_fixture.h"

#include "smartphone/smartphone_agenda.h"
#include "smartphone/smartphone_desktop.h"
#include "smartphone/smartphone_logon.h"

namespace vandrel::pages::test {

// A classic list as "[line]" for its lines that are no entry and, for the
// others, what of (the entry of its cache the item names) shows.
template <class Of>
QStringList ClassicListed(const wf::StaticMenu& list, const PhoneListCache& cache, Of of)
{
    QStringList out;
    for (const auto& item : list.items()) {
        if (item.fixed)
            out << QLatin1Char('[') + shown(item.captionHtml) + QLatin1Char(']');
        else
            out << of(cache.entry(item.tag.toInt()));
    }
    return out;
}

struct SmartPhonePages {
    using Logon = smartphone::TIWSmartPhoneLogon;
    using Agenda = smartphone::TIWSmartPhoneAgenda;
    using Desktop = smartphone::TIWSmartPhoneDesktop;
    static constexpr const char* kPath = "/SmartPhone/";
    static wf::Button& logonButton(Logon& page) { return page.IWButton1; }
};

using SmartPhoneTest = FamilyTest<SmartPhonePages>;

}  // namespace vandrel::pages::test
