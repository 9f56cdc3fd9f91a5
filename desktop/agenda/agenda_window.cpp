/*
 * Builds and drives a phonebook window around one data set: the grid shows it, query_ lists, sorts
 * and clears it, and the contact dialog fills its current row. Each showing runs FormShow, which
 * drops the last search, connects if the policy asks for it and lists afresh; closing ends in
 * done, which closes the data set. Add, edit, delete, search, import, export and sorting ask
 * busyStops first, so while the program's shared busy flag is up they raise StopFlag and do
 * nothing else. A close during the window's own run waits for endRun.
 */
#include "agenda_window.h"

#include "clock_status_bar.h"
#include "contact_fields.h"
#include "data_grid.h"
#include "desktop_state.h"
#include "plain_text.h"
#include "ribbon_look.h"
#include "ribbon_tool_bar.h"
#include "window_colours.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vandrel::desktop {

namespace {

// One row per action, in action order: row k describes Action k+1, and buildActions, the ribbon
// and the exchange's captions all count on that order.
struct ActionDesign {
    const char* caption;
    const char* picture;
    const char* item;  // the popup menu's item; empty: the member's own name
    void (TAgenda::*handler)();
};

const ActionDesign kActions[8] = {
    {"Adaugă contact", "agenda_add", "Adaugacontact1", &TAgenda::Action1Execute},
    {"Editează contact", "agenda_edit", "Editeazacontact1", &TAgenda::Action2Execute},
    {"Şterge contact", "agenda_delete", "", &TAgenda::Action3Execute},
    {"Șterge toate contactele", "agenda_delete_all", "Stergetoatecontactele1", &TAgenda::Action4Execute},
    {"Caută contact", "agenda_search", "Cautacontact1", &TAgenda::Action5Execute},
    {"Importă contacte", "agenda_import", "Importacontacte1", &TAgenda::Action6Execute},
    {"Exportă contacte", "agenda_export", "Exportacontacte1", &TAgenda::Action7Execute},
    {"Închide", "agenda_close", "", &TAgenda::Action8Execute},
};

// The grid stops repainting while a change is made, and repaints once.
class UpdatesPaused {
public:
    // Remembers the earlier state instead of assuming true, so pauses can nest, and the destructor
    // restores it on every early return of a handler. The widget must outlive the object.
    explicit UpdatesPaused(QWidget* widget) : widget_(widget), was_(widget->updatesEnabled())
    {
        widget_->setUpdatesEnabled(false);
    }
    ~UpdatesPaused() { widget_->setUpdatesEnabled(was_); }
    UpdatesPaused(const UpdatesPaused&) = delete;
    UpdatesPaused& operator=(const UpdatesPaused&) = delete;

private:
    QWidget* widget_;
    bool was_;
};

}  // namespace

// The temporary phonebook borrows the data set of the program's state and leaves ownDataSet_ null;
// the others own theirs. query_ binds to *dataSet_, so the header must keep declaring ownDataSet_,
// dataSet_ and query_ in that order.
TAgenda::TAgenda(DesktopProgram& program, const AgendaMember& member, QWidget* parent)
    : DesktopDialog(program, member.form, member.caption, member.helpContext, parent),
      member_(member),
      ownDataSet_(member.temporary ? nullptr : std::make_unique<DataSet>()),
      dataSet_(member.temporary ? &state().TBTemporar() : ownDataSet_.get()),
      query_(*dataSet_)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    if (ownDataSet_) {
        ownDataSet_->setObjectName(member.dataSetName);
        setContactTable(*ownDataSet_, member.table);
        // The data set gets a function instead of a connection, because the database may be
        // connected only later, in FormShow. With no database it yields an invalid QSqlDatabase.
        ownDataSet_->setConnection([this] {
            db::PhonebookDatabase* db = state().UniConnection1();
            return db ? db->connection() : QSqlDatabase();
        });
        registerDataSet(member.dataSetName, *ownDataSet_);
    }

    // The actions must exist before the ribbon, whose buttons are made from them.
    buildActions();
    QWidget* ribbon = buildRibbon();
    buildGrid();
    status_ = new ClockStatusBar(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ribbon);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);
    resize(868, 550);

    // The status text holds both the record number and the count, so it is renewed on a move, on a
    // change of state and on a fresh listing.
    if (member.statusText) {
        connect(dataSet_, &DataSet::currentRowChanged, this, &TAgenda::afterScroll);
        connect(dataSet_, &DataSet::stateChanged, this, &TAgenda::afterScroll);
        connect(dataSet_, &DataSet::reset, this, &TAgenda::afterScroll);
    }
    if (member.titleAlignment != AgendaMember::TitleAlignment::MainWindow)
        connect(dataSet_, &DataSet::reset, this, &TAgenda::afterOpen);
}

// Qt would delete the child widgets only in the base class destructor, after the members, and so
// after an owned data set, are gone. The grid is therefore deleted here by hand.
TAgenda::~TAgenda()
{
    // The temporary phonebook's data set belongs to the program's state; the
    // grid's model reads the data set, which goes first.
    dataSet_->disconnect(this);
    delete grid_;
}

void TAgenda::buildActions()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupActionBar1"));
    for (int k = 0; k < 8; ++k) {
        const ActionDesign& d = kActions[k];
        const QIcon icon(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(d.picture)));
        auto* action = new QAction(icon, QString::fromUtf8(d.caption), this);
        action->setObjectName(QStringLiteral("Action%1").arg(k + 1));
        connect(action, &QAction::triggered, this, d.handler);
        actions_[size_t(k)] = action;

        // A separator goes in before the item of the same turn: N1 stands above import, N2 above
        // close.
        if (k == 5)
            popup_->addSeparator()->setObjectName(QStringLiteral("N1"));
        if (k == 7)
            popup_->addSeparator()->setObjectName(QStringLiteral("N2"));
        // Only rows 2 and 7 have an empty item name, so the member's deleteItem goes to Action3
        // and its closeItem to Action8.
        const QString itemName = *d.item ? QLatin1String(d.item) : k == 2 ? member_.deleteItem : member_.closeItem;
        auto* item = new QAction(icon, action->text(), this);
        item->setObjectName(itemName);
        connect(item, &QAction::triggered, action, &QAction::trigger);
        // The menu item is a separate QAction under its own name, so it has to copy visibility and
        // enabling from the ribbon's action. Hiding import and export after the loop reaches their
        // items this way, as does setExchange later.
        connect(action, &QAction::changed, item, [item, action] {
            item->setVisible(action->isVisible());
            item->setEnabled(action->isEnabled());
        });
        popup_->addAction(item);
    }
    // Import and export come with the exchange.
    actions_[5]->setVisible(false);
    actions_[6]->setVisible(false);
}

QWidget* TAgenda::buildRibbon()
{
    auto* ribbon = new QWidget(this);
    ribbon->setObjectName(QStringLiteral("AdvToolBarPager1"));
    ribbon->setFixedHeight(120);
    ribbon_ = ribbon;
    tabs_ = new QTabBar(ribbon);
    tabs_->setObjectName(QStringLiteral("RibbonTabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->addTab(QStringLiteral("Adaugă / editează contacte"));
    auto* page = new QWidget(ribbon);
    page->setObjectName(QStringLiteral("RibbonPages"));
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);

    toolBar1_ = new RibbonToolBar(QStringLiteral("AdvToolBar1"), page);
    // Pairs of button number and action number, in the order shown on the bar. The two numberings
    // differ: button 9 runs Action3, and button 7 runs Action5, the search. buttons_ is keyed by
    // the button number.
    const std::pair<int, int> buttons[] = {{1, 1}, {4, 2}, {9, 3}, {2, 4}, {7, 5}, {6, 6}, {3, 7}};
    for (const auto& [button, action] : buttons) {
        // The separator is added before the button of the matching action: before export (7) when
        // the member asks for it, else before import (6).
        if (action == (member_.separatorBeforeExport ? 7 : 6))
            toolBar1_->addSeparator(QStringLiteral("AdvToolBarSeparator2"));
        buttons_.insert(button, toolBar1_->addButton(QStringLiteral("AdvGlowButton%1").arg(button),
                                                     actions_[size_t(action - 1)], button == 7));
    }
    row->addWidget(toolBar1_);
    // The personal window has the owner list in AdvToolBar2 and its close button is number 8 in
    // AdvToolBar3; in the others AdvToolBar2 holds the close button, number 5, and owners_ stays
    // null.
    if (member_.personal) {
        auto* closeBar = new RibbonToolBar(QStringLiteral("AdvToolBar3"), page);
        buttons_.insert(8, closeBar->addButton(QStringLiteral("AdvGlowButton8"), actions_[7]));
        row->addWidget(closeBar);
        row->addStretch();
        auto* ownerBar = new RibbonToolBar(QStringLiteral("AdvToolBar2"), page);
        auto* box = new QWidget(ownerBar);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(6, 6, 6, 6);
        auto* label = new QLabel(QStringLiteral("Utilizatori"), box);
        label->setObjectName(QStringLiteral("Label1"));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        owners_ = new QComboBox(box);
        owners_->setObjectName(QStringLiteral("ComboBox1"));
        owners_->setFixedWidth(319);
        owners_->setEditable(false);
        // Only a choice the user makes lists another owner's contacts.
        connect(owners_, &QComboBox::activated, this, &TAgenda::ComboBox1Change);
        column->addWidget(label);
        column->addWidget(owners_);
        column->addStretch();
        ownerBar->addWidget(box);
        row->addWidget(ownerBar);
    } else {
        auto* closeBar = new RibbonToolBar(QStringLiteral("AdvToolBar2"), page);
        buttons_.insert(5, closeBar->addButton(QStringLiteral("AdvGlowButton5"), actions_[7]));
        row->addWidget(closeBar);
        row->addStretch();
    }

    auto* layout = new QVBoxLayout(ribbon);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(4, 2, 4, 0);
    strip->addWidget(tabs_);
    strip->addStretch();
    layout->addLayout(strip);
    layout->addWidget(page, 1);
    return ribbon;
}

void TAgenda::buildGrid()
{
    grid_ = new DataGrid(QStringLiteral("DBGrid1"), *dataSet_, state().Culori, this);
    // Hidden while an import runs, the grid keeps its room: the status bar
    // stays at the window's foot rather than rising to its middle.
    QSizePolicy policy = grid_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    grid_->setSizePolicy(policy);
    QFont f = grid_->font();
    f.setPixelSize(13);
    grid_->setFont(f);
    QFont title = f;
    title.setBold(true);
    grid_->horizontalHeader()->setFont(title);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->setTabKeyNavigation(true);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TAgenda::DBGrid1TitleClick);
    connect(grid_, &QAbstractItemView::doubleClicked, this, &TAgenda::Action2Execute);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(grid_->viewport()->mapToGlobal(at)); });

    // The design's widths in characters; a width the user drags holds until
    // the window is closed.
    const int digit = grid_->fontMetrics().averageCharWidth();
    // Widths are kept by field name, not by column position. A display width of 20 characters at
    // an average of 7 pixels gives 20 * 7 + 8 = 148 pixels.
    for (int k = 0; k < 20; ++k)
        columnWidths_.insert(contactColumn(k), contactDisplayWidth(k) * digit + 8);
    // Only resizes made outside applyColumnWidths are stored; applyingWidths_ filters out those
    // the window makes itself. A column without a field has a negative index and is skipped.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        const int f = grid_->dataModel().fieldOfColumn(column);
        if (!applyingWidths_ && f >= 0)
            columnWidths_.insert(dataSet_->field(f).name, width);
    });
    // A model reset can bring other columns or another order, so the remembered widths are laid on
    // again each time.
    connect(&grid_->dataModel(), &QAbstractItemModel::modelReset, this, &TAgenda::applyColumnWidths);
    applyColumnWidths();
}

void TAgenda::applyColumnWidths()
{
    applyingWidths_ = true;
    for (int c = 0; c < grid_->dataModel().columnCount(); ++c) {
        const int f = grid_->dataModel().fieldOfColumn(c);
        grid_->horizontalHeader()->resizeSection(c, columnWidths_.value(dataSet_->field(f).name, 100));
    }
    applyingWidths_ = false;
}

QToolButton* TAgenda::AdvGlowButton(int k) const { return buttons_.value(k, nullptr); }

// Keeps the pointer without taking ownership, and shows import and export only while there is an
// exchange to run them. Null hides both again.
void TAgenda::setExchange(AgendaExchange* exchange)
{
    exchange_ = exchange;
    actions_[5]->setVisible(exchange != nullptr);
    actions_[6]->setVisible(exchange != nullptr);
}

std::optional<QString> TAgenda::ownerKey() const
{
    if (!member_.personal)
        return std::nullopt;
    if (policy_.fixedOwner)
        return policy_.fixedOwner;
    // The list's rows and ListaCNP run in parallel, and row 0 is "all users". Row 2 gives keys[2];
    // row 0, or -1 for no choice, gives no owner.
    const int index = owners_->currentIndex();
    const QStringList& keys = state().ListaCNP;
    if (index >= 1 && index < keys.size())
        return keys[index];
    return std::nullopt;
}

// Raises the flag for the whole program and marks the run as this window's own with running_,
// which done looks at. Each true result needs one endRun, or the other actions stay blocked.
bool TAgenda::beginRun()
{
    if (busyStops())
        return false;
    state().OperatieInCurs = true;
    StopFlag = false;
    running_ = true;
    return true;
}

// running_ must be false before done is called, or done would put the close off once more.
void TAgenda::endRun()
{
    state().OperatieInCurs = false;
    StopFlag = false;
    running_ = false;
    if (closePending_) {
        closePending_ = false;
        done(QDialog::Rejected);
    }
}

QString TAgenda::actionCaption(bool importing) const { return Action(importing ? 6 : 7)->text(); }

void TAgenda::showProgress(const QString& caption) { toolBar1_->setCaption(caption); }

void TAgenda::setGridShown(bool shown) { grid_->setVisible(shown); }

// More than a test: when something runs, it also sets this window's StopFlag. The flag stays set
// until beginRun, endRun or FormShow clears it.
bool TAgenda::busyStops()
{
    if (!state().OperatieInCurs)
        return false;
    StopFlag = true;
    return true;
}

// The state is set before the base class shows the window, and only when it was hidden, so a
// visible window that the user has restored is not maximised again.
void TAgenda::setVisible(bool visible)
{
    // Every showing opens maximised.
    if (visible && !isVisible())
        setWindowState(windowState() | Qt::WindowMaximized);
    DesktopDialog::setVisible(visible);
}

void TAgenda::showEvent(QShowEvent* event)
{
    FormShow();
    DesktopDialog::showEvent(event);
}

// Puts back what an earlier showing may have left: the stop flag, a pending close, the search and
// its button, a hidden grid and the progress caption.
void TAgenda::FormShow()
{
    StopFlag = false;
    closePending_ = false;
    state().FiltruContacte.resetByWindow();
    buttons_.value(7)->setChecked(false);
    grid_->setVisible(true);
    toolBar1_->setCaption(QString());
    // Must come before the listing, which needs the connection. The temporary phonebook needs
    // none.
    if (!member_.temporary && policy_.connectFromSettings && !state().UniConnection1Connected())
        state().ConnectUniConnection1();
    // Every owner's contacts (or the fixed owner's) in the table's order; a
    // listing that fails leaves the grid empty.
    query_.list(policy_.fixedOwner, state().FiltruContacte);
    if (member_.personal)
        rebuildOwners();
}

// Fills the combo box and ListaCNP together, one key per row, so that ownerKey can use the row as
// an index. Owners A and B give the keys "", A, B.
void TAgenda::rebuildOwners()
{
    db::PhonebookDatabase* database = state().UniConnection1();
    QVector<PhonebookOwner> owners;
    // A Users table that cannot be read leaves the list as it was.
    if (!database || !readOwners(database->connection(), owners))
        return;
    DesktopState& s = state();
    const QSignalBlocker quiet(owners_);
    owners_->clear();
    s.ListaCNP.clear();
    owners_->addItem(s.Mesaje[24]);
    s.ListaCNP << QString();
    for (const PhonebookOwner& o : owners) {
        owners_->addItem(s.Afisare_traducere(s.Mesaje[23] + QStringLiteral(": ") + o.name, 1, s.ForceRightToLeft));
        s.ListaCNP << o.key;
    }
    if (policy_.fixedOwner) {
        // The search starts at 1 to pass over the empty key of "all users". A fixed owner missing
        // from the table gives -1, which leaves no row chosen; ownerKey still returns the fixed
        // owner.
        const qsizetype own = s.ListaCNP.indexOf(*policy_.fixedOwner, 1);
        owners_->setCurrentIndex(int(own));
    } else {
        owners_->setCurrentIndex(0);
    }
    owners_->setEnabled(!policy_.fixedOwner);
    ownerIndex_ = owners_->currentIndex();
}

void TAgenda::list() { query_.list(ownerKey(), state().FiltruContacte); }

// Knows only the two flags of the program's state; members whose titles follow the main window
// never have it connected.
void TAgenda::afterOpen()
{
    const bool right = member_.titleAlignment == AgendaMember::TitleAlignment::ForceRightToLeft
                           ? state().ForceRightToLeft
                           : state().RightAlignment;
    grid_->dataModel().setTitleAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TAgenda::afterScroll()
{
    DesktopState& s = state();
    const QString text = s.Mesaje[25] + QLatin1Char(' ') + QString::number(dataSet_->recordNumber()) +
                         QStringLiteral(" / ") + QString::number(dataSet_->recordCount());
    status_->panel(2)->setText(s.Afisare_traducere(text, 1, s.ForceRightToLeft));
}

// Null when the program has no window of that name or it is of another class. Add and edit check
// this before they touch the data set.
TAddEditContacte* TAgenda::contactDialog() const
{
    DesktopForm* form = program().window(member_.dialog);
    return form ? qobject_cast<TAddEditContacte*>(form->widget()) : nullptr;
}

// Passed to the contact dialog as its save step: posts the row, and on failure shows the
// database's message over the dialog and returns false.
bool TAgenda::saveContact(QWidget* over)
{
    if (dataSet_->post())
        return true;
    program().showDatabaseError(over, dataSet_->lastError());
    return false;
}

// Expects the data set to be in an append or edit already and the dialog to exist. Any result but
// Accepted cancels the pending row.
int TAgenda::enterContact(int caption)
{
    TAddEditContacte* dialog = contactDialog();
    const int result = dialog->enter(*dataSet_, state().Mesaje[size_t(caption)],
                                     [this, dialog] { return saveContact(dialog); });
    if (result != QDialog::Accepted)
        dataSet_->cancel();
    return result;
}

int TAgenda::ask(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons)
{
    PlainMessageBox box(icon, windowTitle(), text, buttons, this);
    return box.exec();
}

void TAgenda::Action1Execute()
{
    if (busyStops() || policy_.readOnly || !contactDialog())
        return;
    // The owner is settled before a row is begun: with "all users" chosen, a personal contact
    // would belong to nobody, so message 33 is shown instead.
    const std::optional<QString> owner = ownerKey();
    if (member_.personal && !owner) {
        ask(QMessageBox::Critical, state().Mesaje[33], QMessageBox::Ok);
        return;
    }
    if (!dataSet_->append())
        return;
    // Empty texts, never NULL: every column of a contact is a text.
    for (int k = 0; k < 20; ++k)
        dataSet_->setFieldValue(contactColumn(k), QStringLiteral(""));
    // Outside the personal phonebook there is no owner, and C20 gets an empty text.
    dataSet_->setFieldValue(QStringLiteral("C20"), owner.value_or(QStringLiteral("")));
    dataSet_->setFieldValue(QStringLiteral("C21"), member_.code);
    dataSet_->setFieldValue(QStringLiteral("CNP"), DesktopState::CodRec());
    enterContact(member_.addCaption);
}

// Also runs on a double click in the grid, so it checks for itself that there is a current row.
void TAgenda::Action2Execute()
{
    if (busyStops() || policy_.readOnly || !contactDialog())
        return;
    if (dataSet_->currentRow() < 0 || !dataSet_->edit())
        return;
    enterContact(member_.editCaption);
}

void TAgenda::Action3Execute()
{
    if (busyStops() || policy_.readOnly)
        return;
    const UpdatesPaused paused(grid_);
    if (dataSet_->currentRow() < 0)
        return;
    DesktopState& s = state();
    const QString question = s.Afisare_traducere(
        s.Mesaje[28] + QStringLiteral(" \"") + dataSet_->fieldValue(QStringLiteral("C0")).toString() +
            QStringLiteral("\"?"),
        1, s.ForceRightToLeft);
    if (ask(QMessageBox::Warning, question, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    if (!dataSet_->remove())
        program().showDatabaseError(this, dataSet_->lastError());
}

// Asks three questions in turn, and the first refusal ends it with nothing deleted. The last one
// wants Yes, not OK.
void TAgenda::Action4Execute()
{
    if (busyStops() || policy_.readOnly)
        return;
    const UpdatesPaused paused(grid_);
    if (dataSet_->isEmpty())
        return;
    const auto& m = state().Mesaje;
    if (ask(QMessageBox::Warning, m[size_t(member_.deleteAllQuestion)], QMessageBox::Ok | QMessageBox::Cancel) !=
            QMessageBox::Ok ||
        ask(QMessageBox::Warning, m[30], QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok ||
        ask(QMessageBox::Information, m[31], QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    toolBar1_->setCaption(m[32]);
    // The delete holds up the event loop, so the caption is painted at once; otherwise it would
    // not be seen until the work is over.
    toolBar1_->repaint();
    // Exactly the rows listed: the owner's, within the search in force.
    if (!query_.deleteAll())
        program().showDatabaseError(this, dataSet_->lastError());
    toolBar1_->setCaption(QString());
}

// Open to read-only users as well. The button shows whether a search is in force, not whether it
// was clicked, so it is cleared first and set again from FiltruActiv.
void TAgenda::Action5Execute()
{
    if (busyStops())
        return;
    const UpdatesPaused paused(grid_);
    QToolButton* button = buttons_.value(7);
    button->setChecked(false);
    DesktopForm* form = program().window(QStringLiteral("FiltruContacte"));
    auto* dialog = form ? qobject_cast<QDialog*>(form->widget()) : nullptr;
    if (!dialog)
        return;
    ContactFilter& filter = state().FiltruContacte;
    if (dialog->exec() == QDialog::Accepted) {
        button->setChecked(filter.FiltruActiv);
    } else {
        // Cancelling the dialog also ends a search already in force, and the listing below then
        // shows all contacts of the current owner.
        button->setChecked(false);
        filter.Filtru = {};
        filter.FiltruActiv = false;
    }
    list();
}

void TAgenda::Action6Execute()
{
    if (busyStops() || policy_.readOnly)
        return;
    if (exchange_)
        exchange_->importContacts(*this);
}

// Export only reads, so unlike import it does not ask for the edit right.
void TAgenda::Action7Execute()
{
    if (busyStops())
        return;
    if (exchange_)
        exchange_->exportContacts(*this);
}

// Does not ask busyStops: it sets the stop flag itself, and done decides whether the window can
// close now.
void TAgenda::Action8Execute()
{
    StopFlag = true;
    if (member_.personal) {
        grid_->setVisible(true);
        toolBar1_->setCaption(QString());
    }
    done(QDialog::Rejected);
}

// QDialog sends the title bar's close button here, so it takes the same way out as Action8.
void TAgenda::reject() { Action8Execute(); }

void TAgenda::done(int result)
{
    // A running import or export ends after its contact; the window closes
    // when it has.
    if (running_) {
        StopFlag = true;
        closePending_ = true;
        return;
    }
    dataSet_->close();
    DesktopDialog::done(result);
}

void TAgenda::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close a phonebook window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    DesktopDialog::keyPressEvent(event);
}

void TAgenda::DBGrid1TitleClick(int column)
{
    if (busyStops())
        return;
    const int f = grid_->dataModel().fieldOfColumn(column);
    if (f >= 0)
        query_.sortBy(dataSet_->field(f).name);
}

void TAgenda::ComboBox1Change(int index)
{
    if (policy_.fixedOwner)
        return;
    // The combo box already shows the new choice by now, so it is set back to ownerIndex_, the
    // owner whose contacts are still listed.
    if (busyStops()) {
        const QSignalBlocker quiet(owners_);
        owners_->setCurrentIndex(ownerIndex_);
        return;
    }
    ownerIndex_ = index;
    list();
}

void TAgenda::Culoriform()
{
    const PaletaCulori& p = state().Culori;
    setBackground(this, p.CuloareForm);
    ribbon_->setStyleSheet(ribbonStyleSheet(p.StilCurent));
    status_->setStyleSheet(statusBarStyleSheet(p.StilCurent));
    popup_->setStyleSheet(menuStyleSheet(p.StilCurent));
    applyGridRule(grid_, p);
}

// Read from the policy at each call, so a policy set later takes effect without rebuilding the
// window.
int TAgenda::helpContext() const { return policy_.helpContext.value_or(member_.helpContext); }

// The ribbon page is a tab, not a widget with a name of its own, so its text is set here; other
// names go to the base class.
bool TAgenda::setControlText(const QString& control, const QString& text)
{
    if (control == QLatin1String("RibbonPage1")) {
        tabs_->setTabText(0, text);
        return true;
    }
    return DesktopDialog::setControlText(control, text);
}

}  // namespace vandrel::desktop
