// The duplicate dialog: the answer of each button and of the frame's close,
// and the incoming values as the user left them.

#include "agenda_fixture.h"

#include "dublura_contact.h"
#include "smooth_button.h"

#include <QLineEdit>

using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

// Runs the same dialog object through five ways of closing it, so an answer or a text left over
// from one round would show in the next.
TEST_F(AgendaTest, TheDuplicateDialogAnswersAndGivesBackWhatWasTyped)
{
    auto* dialog = form<TDubluraContact>("DubluraContact");
    ASSERT_NE(dialog, nullptr);
    QStringList incoming, stored;
    for (int k = 0; k < 20; ++k) {
        incoming << QString("nou %1").arg(k);
        stored << QString("existent %1").arg(k);
    }
    // Each way sets exactly one flag. The frame's close has to give the same answer as the fourth
    // button.
    const struct {
        const char* what;
        std::function<void(TDubluraContact*)> act;
        DuplicateAnswer expected;
    } cases[] = {
        {"Salvează", [](TDubluraContact* d) { d->AdvSmoothButton(1)->click(); }, {true, false, false, false}},
        {"Salvează tot", [](TDubluraContact* d) { d->AdvSmoothButton(2)->click(); }, {false, true, false, false}},
        {"Renunţă", [](TDubluraContact* d) { d->AdvSmoothButton(3)->click(); }, {false, false, true, false}},
        {"Închide", [](TDubluraContact* d) { d->AdvSmoothButton(4)->click(); }, {false, false, false, true}},
        {"the frame's close", [](TDubluraContact* d) { d->close(); }, {false, false, false, true}},
    };
    for (const auto& c : cases) {
        // Registered before ask, which returns only when the dialog has closed; the handler checks
        // the fresh state, types and then closes it.
        whenModal([&](QWidget* modal) {
            auto* d = qobject_cast<TDubluraContact*>(modal);
            ASSERT_NE(d, nullptr);
            EXPECT_FALSE(d->answer.SalveazaContact || d->answer.SalveazaTot || d->answer.RenuntaContact ||
                         d->answer.OpresteImport)
                << "no answer carries over";
            // Edits 1 to 20 hold the incoming values and can be changed; 21 to 40 hold the stored
            // ones, read-only. Edit 21 therefore shows stored[0].
            EXPECT_EQ(d->Edit(21)->text(), "existent 0");
            EXPECT_TRUE(d->Edit(40)->isReadOnly());
            EXPECT_FALSE(d->Edit(20)->isReadOnly());
            d->Edit(1)->setText("renamed");
            c.act(d);
        });
        const QStringList typed = dialog->ask(incoming, stored);
        EXPECT_EQ(dialog->answer.SalveazaContact, c.expected.SalveazaContact) << c.what;
        EXPECT_EQ(dialog->answer.SalveazaTot, c.expected.SalveazaTot) << c.what;
        EXPECT_EQ(dialog->answer.RenuntaContact, c.expected.RenuntaContact) << c.what;
        EXPECT_EQ(dialog->answer.OpresteImport, c.expected.OpresteImport) << c.what;
        ASSERT_EQ(typed.size(), 20);
        // The typed values come back whichever way the dialog closed: edit 1 returns as typed[0],
        // and the untouched edit 20 as typed[19].
        EXPECT_EQ(typed[0], "renamed") << c.what;
        EXPECT_EQ(typed[19], "nou 19");
    }

    host->Culoriformuri();
    // A last round only for the picture, taken after the host's Culoriformuri has run; its answer
    // is not checked.
    whenModal([](QWidget* modal) {
        screenshot(modal, "DubluraContact");
        modal->close();
    });
    dialog->ask(incoming, stored);
}
