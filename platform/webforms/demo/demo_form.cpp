/*
 * Wires a demo page whose handlers run on the form object and keep their state in its counters and
 * labels. The constructor sets the looks, connects the handlers and adds the row labels;
 * IWAppFormCreate fills the list. A list click writes the item's caption into a label and opens
 * the popup there, and the popup handler reads that label back to build a location for the
 * session. The dialog builds its location from the typed text instead.
 */
#include "webforms/demo/demo_form.h"

namespace vandrel::webforms::demo {

DemoForm::DemoForm(Session& s) : Form(s, QStringLiteral("DemoForm"))
{
    setTitle(QStringLiteral("Demo"));
    setBackground(Color::rgb(0xC5CCD4));
    setWidth(360);
    TIWIPhoneStyle1.setHomeScreenIcon(QStringLiteral("/Files/icon_desktop.png"));
    IWHeader.setColors(Color::rgb(0xB0BCCD), Color::rgb(0x6D84A2));
    IWHeader.setHeight(34);

    // Both buttons raise the same count, so clicks on either continue one sequence: 0, then 1,
    // then 2.
    IWButtonAsync.onAsyncClick([this] { IWLabelCount.setCaption(QString::number(++count)); });
    IWButtonSubmit.onClick([this] { IWLabelCount.setCaption(QString::number(++count)); });
    IWButtonHello.onAsyncClick([this] { IWLabelHello.setCaption(QStringLiteral("Hello, ") + IWEditName.text()); });
    IWCheckHide.onAsyncClick([this] { IWRegionRows.setVisible(!IWCheckHide.isChecked()); });
    // Enter in the name says hello, not the first button of the form.
    setDefaultButton(&IWButtonHello);

    IWList.setItemHeight(45);
    IWList.onAsyncItemClick([this](int index) {
        // The index counts the letter headings too, so it must address items() and not a list of
        // names alone.
        IWLabelPicked.setCaption(IWList.items()[static_cast<size_t>(index)].caption);
        IWPopup.showAt(IWLabelPicked);
    });
    IWPopup.buttons()[0] = {QStringLiteral("Call"), QStringLiteral("tel:"), true};
    IWPopup.buttons()[1] = {QStringLiteral("Mail"), QStringLiteral("mailto:"), true};
    IWPopup.buttons()[2] = {QStringLiteral("Close"), QStringLiteral("CLOSE"), true};
    IWPopup.onAsyncButtonClick([this](int index) {
        IWPopup.hide();
        // A button's name doubles as the address prefix; CLOSE is the one name that adds no
        // location.
        const QString code = IWPopup.buttons()[static_cast<size_t>(index)].name;
        if (code != QLatin1String("CLOSE"))
            session().addLocation(code + IWLabelPicked.caption());
    });

    IWDialog.setCaption(QStringLiteral("Dial"));
    IWDialog.setButtons({QStringLiteral("Dial"), QStringLiteral("Close")});
    IWDialog.setInput(MessageDialog::Input::Text);
    IWButtonDial.onAsyncClick([this] {
        IWDialog.setNotesHtml(QStringLiteral("<b>Phone number</b>"));
        IWDialog.show();
        IWDialog.setFocus();
    });
    IWDialog.onAsyncButtonClick([this](const DialogButtonClick& click) {
        IWDialog.hide();
        if (click.buttonIndex == 100)
            session().addLocation(QStringLiteral("tel:") + click.inputString);
    });

    IWTimer.setEnabled(false);
    IWTimer.onAsyncTimer([this] { IWLabelTicks.setCaption(QString::number(++ticks)); });

    // The form and its region keep raw pointers to the labels, so each is allocated on its own and
    // stays put while the vector grows.
    for (int i = 1; i <= 32; ++i)
        rows.push_back(std::make_unique<Label>(IWRegionRows, QStringLiteral("IWLabelRow%1").arg(i),
                                               QStringLiteral("Row %1").arg(i)));
}

void DemoForm::IWAppFormCreate()
{
    static const char* names[] = {"Ana Pop", "Bogdan Ionescu", "Carmen Dobre", "Dan Stan", "Elena Rusu"};
    QChar initial;
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        // A heading is added when the first letter changes, so names must come grouped by letter
        // or a heading repeats.
        if (name[0] != initial) {
            initial = name[0];
            IWList.addItem({QString(initial), {}, {}, true, false, 0, {}});
        }
        // count() is read before the item is added and so gives its own index: heading A is 0, Ana
        // Pop gets 1, heading B is 2, Bogdan Ionescu gets 3.
        IWList.addItem({name, QStringLiteral("Company"), {}, false, true, IWList.count(), {name}});
    }
}

void DemoForm::IWAppFormRender()
{
    ++renders;
}

void installDemo(Application& app)
{
    app.mapPath<DemoForm>(QStringLiteral("/demo/"));
    app.setMainForm<DemoForm>();
}

}  // namespace vandrel::webforms::demo
