// Enter in the text boxes of every family's pages: each box where a user
// types names the page's main action, and an Enter where no script runs
// carries it out.

#include "androidpad/tests/androidpad_fixture.h"
#include "androidphone/tests/androidphone_fixture.h"
#include "ipad/tests/ipad_fixture.h"
#include "iphone/tests/iphone_fixture.h"
#include "phonetext/tests/phonetext_fixture.h"
#include "smartphone/tests/smartphone_fixture.h"
#include "tablet/tests/tablet_fixture.h"
#include "tablettext/tests/tablettext_fixture.h"

#include "androidpad/androidpad_family.h"
#include "androidphone/androidphone_family.h"
#include "ipad/ipad_family.h"
#include "iphone/iphone_family.h"
#include "phonetext/phonetext_family.h"
#include "smartphone/smartphone_family.h"
#include "tablet/tablet_family.h"
#include "tablettext/tablettext_family.h"

#include "shared/classic/users_page.h"
#include "shared/pad/users_page.h"
#include "shared/phone/layout_pages.h"

#include "user_session.h"

#include "webforms/popup_dialog.h"

#include <iostream>

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

template <class P, const FamilyPolicy& (*F)()>
struct EnterFamily {
    using Pages = P;
    static const FamilyPolicy& family() { return F(); }
};

using Families = ::testing::Types<EnterFamily<IPhonePages, iphone::Family>,
                                  EnterFamily<AndroidPhonePages, androidphone::Family>,
                                  EnterFamily<SmartPhonePages, smartphone::Family>,
                                  EnterFamily<TabletPages, tablet::Family>, EnterFamily<IPadPages, ipad::Family>,
                                  EnterFamily<AndroidPadPages, androidpad::Family>,
                                  EnterFamily<PhoneTextPages, phonetext::Family>,
                                  EnterFamily<TabletTextPages, tablettext::Family>>;

// The users' controller of a family's Users page, whichever layout.
UsersController* usersOf(wf::Form& page)
{
    if (auto* p = dynamic_cast<ClassicUsersPage*>(&page))
        return &p->users();
    if (auto* p = dynamic_cast<PadUsersPage*>(&page))
        return &p->users();
    if (auto* p = dynamic_cast<PhoneLayoutUsers*>(&page))
        return &p->users();
    return nullptr;
}

template <class Family>
class EnterInEveryBox : public FamilyTest<typename Family::Pages> {
protected:
    EnterInEveryBox() { this->rights.desk = QStringLiteral("201"); }

    // Runs fn as a handler of the page shown: through a click of one of its
    // controls (a full post).
    wf::Form& run(std::function<void()> fn)
    {
        wf::Form* from = this->browser.currentForm();
        auto clickable = [](wf::Control* c) {
            return dynamic_cast<wf::Button*>(c) || dynamic_cast<wf::Label*>(c) || dynamic_cast<wf::HtmlLabel*>(c) ||
                   dynamic_cast<wf::Image*>(c) || dynamic_cast<wf::GradientBar*>(c);
        };
        for (wf::Control* c : from->controls()) {
            if (clickable(c) && c->isUsable()) {
                c->onClick(std::move(fn));
                this->browser.click(*c);
                return *this->browser.currentForm();
            }
        }
        throw std::logic_error("the page has nothing to click");
    }
    // The family's page of kind, as the desktop's buttons show it.
    wf::Form& show(PageKind kind)
    {
        return run([kind] { ShowPage(Family::family(), kind); });
    }

    // Every text box of the page (a dialog's input line counted as its
    // dialog) with what Enter in it runs.
    static std::map<QString, QString> boxes(const wf::Form& page)
    {
        std::map<QString, QString> out;
        for (const wf::Control* c : page.controls()) {
            // A dialog not asked yet has no buttons.
            const auto* dialog = dynamic_cast<const wf::MessageDialog*>(c);
            if (dynamic_cast<const wf::Edit*>(c) ||
                (dialog && dialog->input() != wf::MessageDialog::Input::None && !dialog->buttons().isEmpty()))
                out[c->name()] = page.enterEventOf(*c);
        }
        return out;
    }
};

TYPED_TEST_SUITE(EnterInEveryBox, Families);

}  // namespace

// Every box where a user types has an action that the page can run; the
// contact's fields alone have none (an Enter there posts nothing).
TYPED_TEST(EnterInEveryBox, EveryBoxOfEveryPageNamesAnActionOfThePageButTheContactsFields)
{
    using Pages = typename TypeParam::Pages;
    this->startLines();
    std::map<QString, std::map<QString, QString>> seen;
    auto look = [&](const QString& page, wf::Form& form) {
        for (const auto& [box, action] : this->boxes(form)) {
            seen[page][box] = action;
            const bool contactField = (page == "Agenda" || page == "CallLog") &&
                                      QRegularExpression(QStringLiteral("^IWEdit\\d+$")).match(box).hasMatch();
            if (contactField) {
                EXPECT_TRUE(action.isEmpty()) << page.toStdString() << " " << box.toStdString();
                continue;
            }
            const QStringList ev = action.split(QLatin1Char(':'));
            wf::Control* target = ev.size() >= 2 ? form.control(ev[0]) : nullptr;
            EXPECT_TRUE(target && target->event(ev[1], ev.value(2)))
                << page.toStdString() << " " << box.toStdString() << " -> " << action.toStdString();
        }
    };
    look(QStringLiteral("Logon"), this->template openNew<typename Pages::Logon>(QLatin1String(Pages::kPath)));
    look(QStringLiteral("Desktop"), this->logOn());
    const std::pair<const char*, PageKind> kinds[] = {{"Agenda", PageKind::Agenda},     {"Search", PageKind::Search},
                                                      {"Settings", PageKind::Settings}, {"Users", PageKind::Users},
                                                      {"CallLog", PageKind::CallLog}};
    for (const auto& [name, kind] : kinds) {
        this->browser.template open<wf::Form>(QLatin1String(Pages::kPath));
        this->show(PageKind::Desktop);
        look(QLatin1String(name), this->show(kind));
    }
    EXPECT_FALSE(seen["Logon"].empty());
    EXPECT_FALSE(seen["Search"].empty());
    EXPECT_FALSE(seen["Settings"].empty());
    EXPECT_FALSE(seen["Users"].empty());
    // What a reader of the test log sees: each page's boxes and actions.
    for (const auto& [page, found] : seen) {
        QStringList line;
        for (const auto& [box, action] : found)
            line << box + QStringLiteral(" -> ") + (action.isEmpty() ? QStringLiteral("(none)") : action);
        std::cout << TypeParam::family().name.toStdString() << " " << page.toStdString() << ": "
                  << line.join(QStringLiteral(", ")).toStdString() << "\n";
    }
}

// An Enter where no script runs: the browser names no box; the boxes the
// post changed tell the action.
TYPED_TEST(EnterInEveryBox, EnterWithoutScriptLogsOnFiltersAndSaves)
{
    using Pages = typename TypeParam::Pages;
    this->browser.setScript(false);
    this->addTheUser();
    auto& logon = this->template openNew<typename Pages::Logon>(QLatin1String(Pages::kPath));
    this->browser.type(logon.TIWUserName, QStringLiteral("ion"));
    this->browser.type(logon.TIWPassword, QStringLiteral("pw"));
    this->browser.enter();
    ASSERT_NE(dynamic_cast<typename Pages::Desktop*>(this->browser.currentForm()), nullptr) << "Enter logs on";

    // The search: Enter in a text filters and opens the phonebook.
    this->contact(kPersonalAgenda, QStringLiteral("Ana Pop"));
    this->contact(kPersonalAgenda, QStringLiteral("Ion Zet"));
    wf::Form& search = this->show(PageKind::Search);
    this->browser.type(*search.control(QStringLiteral("IWFilterName")), QStringLiteral("Ana"));
    this->browser.enter();
    EXPECT_NE(dynamic_cast<typename Pages::Agenda*>(this->browser.currentForm()), nullptr) << "the search filters";
    EXPECT_EQ(this->session().a_FiltruNume, "Ana");

    // The settings: Enter in a number saves it.
    this->browser.template open<wf::Form>(QLatin1String(Pages::kPath));
    this->show(PageKind::Desktop);
    wf::Form& settings = this->show(PageKind::Settings);
    auto* rows = dynamic_cast<wf::Edit*>(settings.control(QStringLiteral("IWEdit3")));
    ASSERT_NE(rows, nullptr);
    this->browser.type(*rows, QStringLiteral("77"));
    this->browser.enter();
    EXPECT_EQ(this->session().a_MaxLine, 77) << "saved: the session takes the list's rows";

    // The users: Enter in a field of a prepared edit saves it, and only then.
    this->browser.template open<wf::Form>(QLatin1String(Pages::kPath));
    this->show(PageKind::Desktop);
    wf::Form& users = this->show(PageKind::Users);
    UsersController* controller = usersOf(users);
    ASSERT_NE(controller, nullptr);
    auto* name = dynamic_cast<wf::Edit*>(users.control(QStringLiteral("IWEdit0")));
    ASSERT_NE(name, nullptr);
    this->browser.type(*name, QStringLiteral("Not saved"));
    this->browser.enter();
    EXPECT_EQ(this->userColumn(QStringLiteral("C2"), this->user), "Ion Pop") << "no operation prepared";
    this->run([controller] { controller->PrepareEdit(); });
    this->browser.type(*name, QStringLiteral("Ion Enter"));
    this->browser.enter();
    EXPECT_EQ(this->userColumn(QStringLiteral("C2"), this->user), "Ion Enter");
}
