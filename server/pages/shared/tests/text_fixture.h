#pragma once

// What the page tests of the two text families (text phone, text tablet)
// share.

#include "shared/tests/family_fixture.h"

namespace vandrel::pages::test {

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

}  // namespace vandrel::pages::test
