#pragma once

// What the text phone page tests share: the logon from a new text logon
// page, the user "ion" (FamilyTest), a phonebook opened by its button.

#include "shared/tests/family_fixture.h"

#include <QRegularExpression>

#include "phonetext/phonetext_agenda.h"
#include "phonetext/phonetext_desktop.h"
#include "phonetext/phonetext_logon.h"

namespace vandrel::pages::test {

struct PhoneTextPages {
    using Logon = phonetext::TIWPhoneTextLogon;
    using Desktop = phonetext::TIWPhoneTextDesktop;
    using Agenda = phonetext::TIWPhoneTextAgenda;
    static constexpr const char* kPath = "/Text/";
    static wf::Button& logonButton(Logon& page) { return page.IWButton1; }
};

class PhoneTextTest : public FamilyTest<PhoneTextPages> {
protected:
    using FamilyTest::FamilyTest;

    // Logs "ion" on and opens phonebook book (1 to 3) by its button.
    phonetext::TIWPhoneTextAgenda& openBook(int book)
    {
        phonetext::TIWPhoneTextDesktop& desktop = logOn();
        wf::Button* buttons[] = {&desktop.IWButton1, &desktop.IWButton2, &desktop.IWButton3};
        browser.click(*buttons[book - 1]);
        return browser.form<phonetext::TIWPhoneTextAgenda>();
    }

    // The list: "[line]" for an item that is no contact, else the name.
    static QStringList listed(phonetext::TIWPhoneTextAgenda& page)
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

    // The text a caption of markup shows.
    static QString shown(QString html)
    {
        html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        html.remove(QStringLiteral("&nbsp;"));
        return html;
    }
};

}  // namespace vandrel::pages::test
