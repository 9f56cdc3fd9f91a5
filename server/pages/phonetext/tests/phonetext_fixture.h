#pragma once

// What the text phone page tests share, and the text families' fixture.

#include "shared/tests/family_fixture.h"

#include "phonetext/phonetext_agenda.h"
#include "phonetext/phonetext_desktop.h"
#include "phonetext/phonetext_logon.h"
#include "phonetext/phonetext_search.h"

namespace vandrel::pages::test {

struct PhoneTextPages {
    using Logon = phonetext::TIWPhoneTextLogon;
    using Desktop = phonetext::TIWPhoneTextDesktop;
    using Agenda = phonetext::TIWPhoneTextAgenda;
    using Search = phonetext::TIWPhoneTextSearch;
    static constexpr const char* kPath = "/Text/";
    // The Device cookie of a phone, and where "/" sends it with the simple display.
    static constexpr const char* kDevice = "1";
    static constexpr const char* kRouted = "/Text";
    static constexpr int kWidth = 360;
    static constexpr const char* kDeskPhone = "DeskPhone";
    static constexpr const char* kArrows = "/Files/Phone/";
    static wf::Button& logonButton(Logon& page) { return page.IWButton1; }
};

// The text families' tests (Pages: PhoneTextPages, TabletTextPages): the
// logon from a new text logon page, the user "ion" (FamilyTest), a
// phonebook opened by its button.
template <class Pages>
class TextFamilyTest : public FamilyTest<Pages> {
protected:
    using FamilyTest<Pages>::FamilyTest;

    // Logs "ion" on and opens phonebook book (1 to 3) by its button.
    typename Pages::Agenda& openBook(int book)
    {
        typename Pages::Desktop& desktop = this->logOn();
        wf::Button* buttons[] = {&desktop.IWButton1, &desktop.IWButton2, &desktop.IWButton3};
        this->browser.click(*buttons[book - 1]);
        return this->browser.template form<typename Pages::Agenda>();
    }

    // The list: "[line]" for an item that is no contact, else the name.
    static QStringList listed(typename Pages::Agenda& page)
    {
        QStringList out;
        for (const auto& item : page.TIWIPhoneList1.items()) {
            if (item.fixed)
                out << QLatin1Char('[') + shown(item.captionHtml) + QLatin1Char(']');
            else
                out << page.view().contacts().cache().entry(item.tag.toInt()).Caption;
        }
        return out;
    }

};

class PhoneTextTest : public TextFamilyTest<PhoneTextPages> {
protected:
    using TextFamilyTest::TextFamilyTest;
};

}  // namespace vandrel::pages::test
