/*
 * Maintains the table of CTI lines through a list window and an entry dialog that work on the same
 * DataSet. The window opens a new or existing row for editing, passes the set to the dialog with
 * setRow and runs it modally. Saving only writes into the pending row; the window then posts or
 * cancels it. After an addition the dialog's TerminalCount, FirstExtension and LineNameIndex go to
 * terminalRun, and the rows it returns are posted one by one. The set is reopened whenever the
 * window is shown and closed in done.
 */
#include "linii_cti.h"

#include "data_grid.h"
#include "desktop_state.h"
#include "line_listing.h"
#include "plain_text.h"
#include "smooth_button.h"
#include "window_colours.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace vandrel::desktop {

TAdaugaLiniiCTI::TAdaugaLiniiCTI(DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("AdaugaLiniiCTI"), QStringLiteral("Adaugă linie"), 0, parent)
{
    names_ = new QComboBox(this);
    names_->setObjectName(QStringLiteral("DBComboBox1"));
    names_->setMinimumWidth(260);
    extension_ = new QLineEdit(this);
    extension_->setObjectName(QStringLiteral("DBEdit1"));
    extension_->setMaxLength(32);
    types_ = new QComboBox(this);
    types_->setObjectName(QStringLiteral("ComboBox1"));
    types_->addItems({QStringLiteral("Terminal analogic"), QStringLiteral("Terminal proprietar"),
                      QStringLiteral("Terminal IP"), QString::fromUtf8("Extensie mobilă")});
    count_ = new QSpinBox(this);
    count_->setObjectName(QStringLiteral("SpinEdit1"));
    count_->setRange(1, 100);
    auto* form = new QFormLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"Nume linie", names_}, {"Interior", extension_}, {"Tip terminal", types_}, {"Adaugă terminale", count_}};
    // Labels are named Label1 to Label4 in row order, and refuse finds its captions by these
    // names. countLabel_ ends up as the last label made, so the terminal count must stay the last
    // row.
    int k = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QStringLiteral("Label%1").arg(++k));
        form->addRow(label, field);
        countLabel_ = label;
    }
    auto* save = smoothButton(QStringLiteral("AdvSmoothButton1"), QString::fromUtf8("Salvează"), this);
    auto* cancel = smoothButton(QStringLiteral("AdvSmoothButton2"), QString::fromUtf8("Renunţă"), this);
    connect(save, &QPushButton::clicked, this, &TAdaugaLiniiCTI::AdvSmoothButton1Click);
    connect(cancel, &QPushButton::clicked, this, &TAdaugaLiniiCTI::AdvSmoothButton2Click);
    layOutWithButtons(form, {save, cancel});
}

// Has to be called before exec, because showing the dialog runs FormShow, which reads the row. The
// count and its label appear only when adding, since an edit concerns a single line.
void TAdaugaLiniiCTI::setRow(DataSet* row, bool adding)
{
    row_ = row;
    count_->setVisible(adding);
    countLabel_->setVisible(adding);
}

void TAdaugaLiniiCTI::showEvent(QShowEvent* event)
{
    FormShow();
    DesktopDialog::showEvent(event);
}

// Resets the dialog on each showing, as the same dialog object serves every addition and edit.
// Without a row only the count and the list of names are prepared.
void TAdaugaLiniiCTI::FormShow()
{
    count_->setValue(1);
    // Only the listed names can be chosen.
    names_->clear();
    names_->addItems(state().LiniiTAPI);
    if (!row_)
        return;
    // A stored name that is no longer listed gives index -1 and shows no choice; saving then keeps
    // the stored name.
    names_->setCurrentIndex(names_->findText(row_->fieldValue(QStringLiteral("C0")).toString()));
    extension_->setText(row_->fieldValue(QStringLiteral("C1")).toString());
    // C3 holds the position in the terminal type list, 0 to 3 here. A value outside it, such as 7,
    // falls back to the first type.
    const int type = row_->fieldValue(QStringLiteral("C3")).toInt();
    types_->setCurrentIndex(type >= 0 && type < types_->count() ? type : 0);
}

// Takes the field's caption from its label for the message, then puts the cursor where the missing
// value belongs. The caller has to return by itself, which leaves the dialog open.
bool TAdaugaLiniiCTI::refuse(QWidget* field, const QString& label)
{
    const QLabel* caption = findChild<QLabel*>(label);
    showPlainMessage(this, QMessageBox::Warning, windowTitle(),
                     refusalText(caption ? caption->text() : QString(), state().Mesaje[msg::kRequired]));
    field->setFocus();
    return false;
}

void TAdaugaLiniiCTI::AdvSmoothButton1Click()
{
    // A line without a name or an extension is never one the web server
    // can use: the row is not saved.
    const QString name = names_->currentIndex() >= 0 ? names_->currentText()
                         : row_                      ? row_->fieldValue(QStringLiteral("C0")).toString()
                                                     : QString();
    // With nothing chosen in the list, the name checked is the one already stored in the row, so
    // an existing line whose name has left the list can still be edited.
    if (name.trimmed().isEmpty()) {
        refuse(names_, QStringLiteral("Label1"));
        return;
    }
    if (extension_->text().trimmed().isEmpty()) {
        refuse(extension_, QStringLiteral("Label2"));
        return;
    }
    // These stay in the dialog after it closes; TLiniiCTI::Action1Execute reads them to build the
    // further lines.
    TerminalCount = count_->value();
    FirstExtension = extension_->text();
    LineNameIndex = names_->currentIndex();
    if (row_) {
        // Without a choice in the list C0 is left alone, so the stored name survives.
        if (LineNameIndex >= 0)
            row_->setFieldValue(QStringLiteral("C0"), names_->currentText());
        row_->setFieldValue(QStringLiteral("C1"), FirstExtension);
        // The type is stored twice: its text in C2 for the grid, and its position in C3 for
        // selecting it again. "Terminal IP" gives C3 = 2.
        row_->setFieldValue(QStringLiteral("C2"), types_->currentText());
        row_->setFieldValue(QStringLiteral("C3"), types_->currentIndex());
    }
    accept();
}

void TAdaugaLiniiCTI::AdvSmoothButton2Click() { reject(); }

void TAdaugaLiniiCTI::Culoriform()
{
    DesktopDialog::Culoriform();
    setTextColour(names_, state().Culori.CuloareEticheta);
    setTextColour(types_, state().Culori.CuloareEticheta);
}

TLiniiCTI::TLiniiCTI(DesktopProgram& program, QWidget* parent)
    : ListWindow(program, QStringLiteral("LiniiCTI"), QStringLiteral("Linii CTI"), 180,
                 QStringLiteral("Adaugă / editează linii CTI"),
                 {
                     {"Adaugă linie", "agenda_add", "Adaugalinie1", [this] { Action1Execute(); }},
                     {"Editează linie", "agenda_edit", "Editeazalinie1", [this] { Action2Execute(); }},
                     {"Şterge linie", "agenda_delete", "Stergelinie1", [this] { Action3Execute(); }},
                     {"Şterge toate liniile", "agenda_delete_all", "Stergetoateliniile1",
                      [this] { Action4Execute(); }},
                     {"Închide", "agenda_close", "inchide1", [this] { Action5Execute(); }},
                 },
                 parent)
{
    DataSet& lines = dataSet();
    lines.setObjectName(QStringLiteral("clientdataset1"));
    // The set gets a function instead of a database handle, so the settings file's database is
    // looked up whenever the function is called.
    lines.setConnection([this] { return state().settingsFile().database(); });
    const QStringList fields = {QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"),
                                QStringLiteral("CNP")};
    lines.setTable(QStringLiteral("LinesCTI"), fields, QStringLiteral("rowid"));
    const char* const titles[] = {"Nume linie", "Interior", "Tip terminal"};
    // Only the first three fields have titles; C3 and CNP are carried along in the rows but hidden
    // in the grid.
    for (int k = 0; k < 3; ++k)
        lines.setDisplayLabel(fields[k], QLatin1String(titles[k]));
    lines.setFieldVisible(QStringLiteral("C3"), false);
    lines.setFieldVisible(QStringLiteral("CNP"), false);
    registerDataSet(QStringLiteral("clientdataset1"), lines);
    connect(DBGrid1()->horizontalHeader(), &QHeaderView::sectionClicked, this, &TLiniiCTI::DBGrid1TitleClick);
    connect(DBGrid1(), &QAbstractItemView::doubleClicked, this, &TLiniiCTI::Action2Execute);
    StartAplicatie();
}

// Called from the constructor and again on every showing, so settings opened after the window was
// created still get their table before the list is read.
void TLiniiCTI::StartAplicatie()
{
    if (state().settingsOpen())
        state().settingsFile().ensureLinesTable();
}

void TLiniiCTI::showEvent(QShowEvent* event)
{
    FormShow();
    ListWindow::showEvent(event);
}

// The set is closed first so that reopening reads the rows afresh, ordered by line name.
void TLiniiCTI::FormShow()
{
    StartAplicatie();
    DataSet& lines = dataSet();
    lines.close();
    lines.setListOrder(QStringLiteral("C0"));
    lines.open();
}

// Accepting and rejecting a QDialog both end here, so the set is closed whichever way the window
// goes.
void TLiniiCTI::done(int result)
{
    dataSet().close();
    ListWindow::done(result);
}

// Null when the dialog is not registered with the program or is of another type; the actions then
// do nothing.
TAdaugaLiniiCTI* TLiniiCTI::dialog() const
{
    DesktopForm* form = program().window(QStringLiteral("AdaugaLiniiCTI"));
    return form ? qobject_cast<TAdaugaLiniiCTI*>(form->widget()) : nullptr;
}

int TLiniiCTI::ask(const QString& text)
{
    PlainMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok | QMessageBox::Cancel, this);
    return box.exec();
}

void TLiniiCTI::Action1Execute()
{
    TAdaugaLiniiCTI* d = dialog();
    DataSet& lines = dataSet();
    if (!d || !lines.isOpen() || !lines.append())
        return;
    // Set before the dialog opens: FormShow reads C3, so a new line starts with the first terminal
    // type.
    lines.setFieldValue(QStringLiteral("CNP"), DesktopState::CodRec());
    lines.setFieldValue(QStringLiteral("C3"), 0);
    d->setWindowTitle(state().Mesaje[63]);
    d->setRow(&lines, true);
    const int result = d->exec();
    // The dialog outlives this call, so the row is taken from it once it closes.
    d->setRow(nullptr, true);
    // post runs only after Save. A cancelled dialog and a failed post both discard the pending
    // row, and no further lines are made.
    if (result != QDialog::Accepted || !lines.post()) {
        lines.cancel();
        return;
    }
    // Read now, while the posted row is current; the append below moves to a blank one.
    const QString type = lines.fieldValue(QStringLiteral("C2")).toString();
    const int code = lines.fieldValue(QStringLiteral("C3")).toInt();
    for (const LineRow& row : terminalRun(state().LiniiTAPI, d->LineNameIndex, d->FirstExtension, d->TerminalCount)) {
        if (!lines.append())
            break;
        lines.setFieldValue(QStringLiteral("C0"), row.name);
        lines.setFieldValue(QStringLiteral("C1"), row.extension);
        lines.setFieldValue(QStringLiteral("C2"), type);
        lines.setFieldValue(QStringLiteral("C3"), code);
        lines.setFieldValue(QStringLiteral("CNP"), DesktopState::CodRec());
        // A row that fails is dropped; the run goes on.
        if (!lines.post())
            lines.cancel();
        // Lets the window repaint during a long run but holds back clicks and keys, so no other
        // action can start on the same data set.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// Also runs on a double click in the grid. The row stays in edit state while the dialog is open,
// and cancel restores it if the dialog is dismissed or the post fails.
void TLiniiCTI::Action2Execute()
{
    TAdaugaLiniiCTI* d = dialog();
    DataSet& lines = dataSet();
    // An empty list has nothing to edit.
    if (!d || lines.currentRow() < 0 || !lines.edit())
        return;
    d->setWindowTitle(state().Mesaje[64]);
    d->setRow(&lines, false);
    const int result = d->exec();
    d->setRow(nullptr, false);
    if (result != QDialog::Accepted || !lines.post())
        lines.cancel();
}

void TLiniiCTI::Action3Execute()
{
    DataSet& lines = dataSet();
    if (!lines.isOpen() || lines.currentRow() < 0)
        return;
    DesktopState& s = state();
    // The question is message 65 followed by the line's name, so the user sees which row is about
    // to go.
    const QString question = s.Afisare_traducere(
        s.Mesaje[65] + QLatin1Char(' ') + lines.fieldValue(QStringLiteral("C0")).toString(), 1, s.ForceRightToLeft);
    if (ask(question) == QMessageBox::Ok)
        lines.remove();
}

void TLiniiCTI::Action4Execute()
{
    if (ask(state().Mesaje[66]) != QMessageBox::Ok)
        return;
    DataSet& lines = dataSet();
    // The deletion goes directly to the database and not through the set, so the set is closed
    // before it and reopened afterwards; otherwise the grid would go on showing the old rows.
    lines.close();
    QSqlQuery q(state().settingsFile().database());
    q.exec(QStringLiteral("DELETE FROM LinesCTI"));
    lines.open();
}

void TLiniiCTI::Action5Execute() { done(QDialog::Rejected); }

void TLiniiCTI::DBGrid1TitleClick(int column)
{
    // Titles sort only while browsing, so the order cannot change under a row that is being added
    // or edited.
    if (dataSet().state() == DataSet::State::Browse)
        DBGrid1()->sortByTitle(column);
}

}  // namespace vandrel::desktop
