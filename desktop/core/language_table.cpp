/*
 * Builds the fixed tables that tie windows, controls and message entries to numbered texts. A
 * small builder keeps a current window and appends one row per call, so the order of the calls
 * decides which window a row belongs to. The tables of the administration program are built first;
 * the client's are filtered copies of them with the client's own rows appended. Each table or list
 * is made on its first request, kept in a function-local static and returned by reference, so the
 * callers share one constant copy.
 */
#include "language_table.h"

namespace vandrel::desktop {

// Pads with zeros to four digits: 7 gives ID0007 and 482 gives ID0482. A longer number is not cut.
QString textId(int id) { return QStringLiteral("ID%1").arg(id, 4, 10, QLatin1Char('0')); }

namespace {

// Appends rows to a vector owned by the caller, which must outlive the builder. The methods return
// the builder itself so that calls can be chained, and window() holds for the rows that follow
// until it is called again.
class Builder {
public:
    explicit Builder(std::vector<TextRow>& rows) : rows_(rows) {}

    Builder& window(const char* name)
    {
        window_ = QLatin1String(name);
        return *this;
    }
    Builder& caption(int id)
    {
        // The empty control name marks the row as the window's own title.
        rows_.push_back({window_, QString(), {id}, 1, TextKind::Caption});
        return *this;
    }
    Builder& text(const QString& control, int id, int mode = 1)
    {
        rows_.push_back({window_, control, {id}, mode, TextKind::Control});
        return *this;
    }
    // prefix + first .. prefix + last take firstId, firstId + 1, ...
    Builder& run(const char* prefix, int first, int last, int firstId, int mode = 1)
    {
        // Both ends are included: run("Label", 1, 20, 22) gives Label1 text 22 and Label20 text
        // 41. The texts must therefore be numbered without a gap in the order of the controls.
        for (int k = first; k <= last; ++k)
            text(QLatin1String(prefix) + QString::number(k), firstId + (k - first), mode);
        return *this;
    }
    Builder& items(const char* control, int firstId, int lastId)
    {
        // A list is one row with several ids, unlike run(), which adds a row per control. For 88
        // to 90 the row holds 88, 89 and 90, in the order of the list's items.
        std::vector<int> ids;
        for (int id = firstId; id <= lastId; ++id)
            ids.push_back(id);
        rows_.push_back({window_, QLatin1String(control), ids, 1, TextKind::Items});
        return *this;
    }
    Builder& version(const char* control, int id)
    {
        rows_.push_back({window_, QLatin1String(control), {id}, 1, TextKind::Version});
        return *this;
    }
    // An action in mode 0, then its popup-menu item in mode 1.
    Builder& actionItem(int action, const char* item, int id)
    {
        // Both rows carry the same text id; only the control name and the mode differ.
        text(QStringLiteral("Action%1").arg(action), id, 0);
        return text(QLatin1String(item), id, 1);
    }
    // Gives AdvSmoothButton1 text 71 and AdvSmoothButton2 text 72. A window that also has a third
    // button in sequence calls run() up to 3 instead and reaches text 73.
    Builder& saveCancel() { return run("AdvSmoothButton", 1, 2, 71, 0); }

private:
    std::vector<TextRow>& rows_;
    QString window_;
};

// Adds to the window already chosen on b, so window() must come first. The delete and close items
// are parameters because their spelling differs between the phonebooks, in the case of the first
// letter.
void phonebookActions(Builder& b, const char* deleteItem, const char* closeItem)
{
    b.actionItem(1, "Adaugacontact1", 44)
        .actionItem(2, "Editeazacontact1", 45)
        .actionItem(3, deleteItem, 46)
        .actionItem(4, "Stergetoatecontactele1", 47)
        .actionItem(5, "Cautacontact1", 48)
        .actionItem(6, "Importacontacte1", 49)
        .actionItem(7, "Exportacontacte1", 50)
        .actionItem(8, closeItem, 51)
        .text(QStringLiteral("RibbonPage1"), 175);
}

void contactDialog(Builder& b, const char* name)
{
    // Leaves b on the dialog's window; rows for another window need a new window() call
    // afterwards. The twenty labels use texts 22 to 41, the same ones as the phonebook grids'
    // columns 0 to 19.
    b.window(name).caption(175).run("Label", 1, 20, 22).saveCancel();
}

std::vector<TextRow> build()
{
    std::vector<TextRow> rows;
    Builder b(rows);

    b.window("DesktopServer");
    // Pairs of action number and text id. They are listed one by one because the two do not run in
    // step: Action4 takes text 7 and Action24 takes text 10.
    const std::pair<int, int> mainActions[] = {{1, 1},   {2, 2},   {3, 3},   {4, 7},   {5, 8},  {6, 9},
                                               {24, 10}, {10, 11}, {7, 12},  {25, 13}, {26, 14}, {9, 16},
                                               {27, 15}, {11, 6},  {13, 17}, {14, 18}, {15, 19}, {16, 20}};
    for (const auto& [action, id] : mainActions)
        b.text(QStringLiteral("Action%1").arg(action), id, 0);
    b.text(QStringLiteral("RibbonPage1"), 21)
        .text(QStringLiteral("RibbonPage2"), 4)
        .text(QStringLiteral("RibbonPage3"), 5)
        .text(QStringLiteral("RibbonPage4"), 6)
        .caption(52)
        .text(QStringLiteral("AdvPreviewMenu1Item2"), 4, 0)
        .text(QStringLiteral("AdvPreviewMenu1Item8"), 54, 0)
        .text(QStringLiteral("Action8"), 55, 0)
        .text(QStringLiteral("Action17"), 56, 0);

    b.window("Parola")
        .caption(21)
        .text(QStringLiteral("Label3"), 57)
        .text(QStringLiteral("Label1"), 58)
        .text(QStringLiteral("Label2"), 59)
        .text(QStringLiteral("AdvSmoothButton1"), 60, 0)
        .text(QStringLiteral("AdvSmoothButton2"), 61, 0);

    b.window("StilAplicatie")
        .caption(62)
        .text(QStringLiteral("Label1"), 62)
        .text(QStringLiteral("Change_activ"), 63)
        .run("Ziua", 1, 7, 64)
        .run("AdvSmoothButton", 1, 3, 71, 0);

    // The labels are split into several calls because their texts are not in label order: Label6
    // to Label8 take 81 to 83, Label3 takes 84, and Label9 to Label11 take 85 to 87.
    b.window("Optiuni")
        .caption(74)
        .text(QStringLiteral("Label1"), 75)
        .text(QStringLiteral("Label2"), 76)
        .text(QStringLiteral("Label4"), 77)
        .text(QStringLiteral("Label5"), 78)
        .run("CheckBox", 1, 2, 79)
        .run("Label", 6, 8, 81)
        .text(QStringLiteral("Label3"), 84)
        .run("Label", 9, 11, 85)
        .run("AdvSmoothButton", 1, 3, 71, 0)
        .text(QStringLiteral("AdvSmoothButton4"), 62, 0)
        .items("ComboBox1", 88, 90);

    b.window("Translate")
        .caption(16)
        .text(QStringLiteral("Label1"), 91)
        .run("CheckBox", 1, 2, 92)
        .run("Action", 1, 3, 94)
        .saveCancel();

    b.window("ImportContacte")
        .caption(97)
        .run("AdvSmoothButton", 1, 4, 98, 0)
        .text(QStringLiteral("CheckBox1"), 102)
        .items("ComboBox1", 103, 106);

    b.window("ExportContacte")
        .caption(107)
        .run("AdvSmoothButton", 1, 4, 108, 0)
        .run("CheckBox", 1, 2, 112)
        .items("ComboBox1", 103, 106);

    b.window("FiltruContacte").caption(114).run("Label", 1, 4, 115).run("AdvSmoothButton", 1, 2, 119, 0);

    b.window("DubluraContact")
        .caption(121)
        .run("Label", 1, 2, 122)
        .run("AdvSmoothButton", 1, 4, 124, 0);

    b.window("Despre").caption(6).version("Label2", 128).text(QStringLiteral("AdvSmoothButton1"), 132, 0);

    b.window("AppUsers").caption(15).run("ClientDataset1C", 0, 3, 133).saveCancel();

    b.window("LiniiCTI")
        .caption(137)
        .text(QStringLiteral("RibbonPage1"), 138)
        .actionItem(1, "Adaugalinie1", 139)
        .actionItem(2, "Editeazalinie1", 140)
        .actionItem(3, "Stergelinie1", 141)
        .actionItem(4, "Stergetoateliniile1", 142)
        .actionItem(5, "inchide1", 51)
        .run("clientdataset1C", 0, 2, 144);

    // Shares texts with the LiniiCTI window: the caption is that of its first action, and Label1
    // to Label3 reuse 144 to 146 of its columns.
    b.window("AdaugaLiniiCTI")
        .caption(139)
        .run("Label", 1, 3, 144)
        .text(QStringLiteral("Label4"), 168)
        .saveCancel()
        .items("ComboBox1", 171, 174);

    // Buttons 1 and 2 come from saveCancel(), button 3 has text 153, 4 to 8 take 156 to 160, and 9
    // to 14 take 162 to 167. Text 161 between them belongs to Label6.
    b.window("AppSQLSettings")
        .caption(147)
        .run("Label", 1, 4, 148)
        .text(QStringLiteral("CheckBox1"), 152)
        .text(QStringLiteral("AdvSmoothButton3"), 153, 0)
        .text(QStringLiteral("AdvSmoothListBox1"), 155)
        .run("AdvSmoothButton", 4, 8, 156, 0)
        .text(QStringLiteral("Label6"), 161)
        .run("AdvSmoothButton", 9, 14, 162, 0)
        .saveCancel();

    b.window("Agenda1").caption(7);
    phonebookActions(b, "Stergecontact1", "inchide1");
    b.text(QStringLiteral("Label1"), 11).run("TBAgendaPersonalaC", 0, 19, 22);
    contactDialog(b, "AddEditContacte1");

    b.window("Agenda2").caption(8);
    phonebookActions(b, "stergecontact1", "inchide1");
    b.run("TBAgendaInternaC", 0, 19, 22);
    contactDialog(b, "AddEditContacte2");

    b.window("Agenda3").caption(9);
    phonebookActions(b, "Stergecontact1", "Inchide1");
    b.run("TBAgendaComunaC", 0, 19, 22);
    contactDialog(b, "AddEditContacte3");

    b.window("Agenda4").caption(10);
    phonebookActions(b, "Stergecontact1", "Inchide1");
    // The temporary phonebook's grid shows the main window's data set.
    b.window("DesktopServer").run("TBTemporarC", 0, 19, 22);
    // Moves b off the main window again, to the fourth phonebook's dialog.
    contactDialog(b, "AddEditContacte4");

    b.window("Utilizatori")
        .caption(176)
        .text(QStringLiteral("RibbonPage1"), 177)
        .actionItem(1, "Adaugautilizator1", 210)
        .actionItem(2, "Editeazautilizator1", 211)
        .actionItem(3, "Stergeutilizator1", 212)
        .actionItem(4, "Stergetotiutilizatorii1", 213)
        .actionItem(5, "Inchide1", 214)
        .run("TBUsersC", 0, 3, 178);

    // No caption row is added for this window. CheckBox16 and CheckBox17 stand apart because their
    // texts, 187 and 188, come before those of CheckBox1 to CheckBox15, which take 190 to 204;
    // CheckBox18 to CheckBox20 go on at 205.
    b.window("AddEditUtilizatori")
        .run("Label", 1, 9, 178)
        .text(QStringLiteral("CheckBox16"), 187)
        .text(QStringLiteral("CheckBox17"), 188)
        .text(QStringLiteral("Label10"), 189)
        .run("CheckBox", 1, 15, 190)
        .run("CheckBox", 18, 20, 205)
        .text(QStringLiteral("Label11"), 208)
        .text(QStringLiteral("Label12"), 209)
        .saveCancel();
    return rows;
}

// Each row joins a message entry to a text id and a stored value of 1, 0 or kRaw. Where entries
// and ids run in step a loop adds a fixed offset; a change of offset or of stored value starts a
// new call.
std::vector<MessageRow> buildMessages()
{
    std::vector<MessageRow> m;
    auto add = [&](int entry, int id, int stored) { m.push_back({entry, id, stored}); };
    // Entries 0 to 19 reuse the contact field texts 22 to 41.
    for (int k = 0; k <= 19; ++k)
        add(k, 22 + k, 1);
    add(20, 178, 1);
    add(21, 180, 1);
    add(22, 181, 1);
    add(23, 178, kRaw);
    add(24, 176, 1);
    add(25, 215, kRaw);
    add(26, 216, 1);
    add(27, 217, 1);
    add(28, 218, kRaw);
    // Offset 190 gives entry 29 text 219 and entry 34 text 224. The same offset returns in the
    // loops for 37 to 40 and 45 to 60, split by entries whose stored value is kRaw.
    for (int k = 29; k <= 34; ++k)
        add(k, 190 + k, 1);
    add(35, 225, kRaw);
    add(36, 226, kRaw);
    for (int k = 37; k <= 40; ++k)
        add(k, 190 + k, 1);
    add(41, 231, kRaw);
    add(42, 232, 1);
    add(43, 233, 1);
    add(44, 234, kRaw);
    for (int k = 45; k <= 60; ++k)
        add(k, 190 + k, 1);
    add(61, 153, 0);
    add(62, 154, 0);
    add(63, 251, 0);
    add(64, 252, 0);
    add(65, 253, kRaw);
    add(66, 254, 0);
    add(67, 482, kRaw);
    add(68, 483, kRaw);
    add(69, 484, 1);
    add(70, 485, 1);
    add(71, 486, 1);
    add(72, 487, kRaw);
    // Entries 73 to 75 take texts 488 to 490.
    for (int k = 73; k <= 75; ++k)
        add(k, 415 + k, 1);
    // These loops rely on the msg constants being consecutive and in the same order as their
    // texts. A constant inserted inside a range shifts the text id of those after it.
    for (int k = msg::kRequired; k <= msg::kKeyUnreadable; ++k)
        add(k, 454 + k, 1);
    for (int k = msg::kReplaceTexts; k <= msg::kDeleteAdministrator; ++k)
        add(k, 454 + k, kRaw);
    // The headings of an import's summary.
    for (int k = 92; k <= 100; ++k)
        add(k, 408 + k, kRaw);
    for (int k = msg::kYes; k <= msg::kHideDetails; ++k)
        add(k, 459 + k, kRaw);
    for (int k = msg::kNoColumns; k <= msg::kFolderNotMade; ++k)
        add(k, 459 + k, 1);
    // Uses text 488, which entry 73 has as well, so an id does not identify a single entry.
    add(msg::kDatabaseFailed, 488, 1);
    add(msg::kDatabaseInUse, 570, 1);
    add(msg::kServerPortRange, 571, 1);
    return m;
}

}  // namespace

const std::vector<TextRow>& languageTable()
{
    // Built once, on the first call; the language makes this initialisation safe between threads,
    // and the reference stays valid while the program runs.
    static const std::vector<TextRow> rows = build();
    return rows;
}

const std::vector<MessageRow>& messageTable()
{
    static const std::vector<MessageRow> rows = buildMessages();
    return rows;
}

// Takes the administration table, leaves out what the client lacks and appends the client's own
// rows. A row added to build() therefore reaches the client too unless a filter here drops it.
const std::vector<TextRow>& clientLanguageTable()
{
    static const std::vector<TextRow> rows = [] {
        // The administration program's own actions and windows are not the client's.
        const QStringList adminActions = {"Action8", "Action17", "Action25", "Action26", "Action27"};
        // Optiuni is dropped whole here and built anew below, since its controls carry other texts
        // in the client.
        const QStringList adminWindows = {"Optiuni", "AppUsers", "LiniiCTI", "AdaugaLiniiCTI", "AppSQLSettings"};
        std::vector<TextRow> out;
        for (const TextRow& row : languageTable()) {
            if (adminWindows.contains(row.window))
                continue;
            // Action numbers repeat between windows, so the window is tested as well: Action8 goes
            // from the main window but stays in the phonebooks.
            if (row.window == QLatin1String("DesktopServer") &&
                (adminActions.contains(row.control) || row.control == QLatin1String("AdvPreviewMenu1Item8")))
                continue;
            // The client's users window has no delete-all action, only its menu item.
            if (row.window == QLatin1String("Utilizatori") && row.control == QLatin1String("Action4"))
                continue;
            out.push_back(row);
        }
        // Writes straight into out after the loop, so these rows bypass the filters, which would
        // otherwise remove the new Optiuni rows.
        Builder b(out);
        // Text 54 moves to this item from AdvPreviewMenu1Item8, dropped above.
        b.window("DesktopServer").text(QStringLiteral("AdvPreviewMenu1Item5"), 54, 0);
        // Here Label1 to Label5 run straight from 75 to 79, and CheckBox1 has text 80 where the
        // administration table gives it 79.
        b.window("Optiuni")
            .caption(74)
            .run("Label", 1, 5, 75)
            .text(QStringLiteral("CheckBox1"), 80)
            .run("AdvSmoothButton", 1, 3, 71, 0)
            .text(QStringLiteral("AdvSmoothButton4"), 62, 0)
            .items("ComboBox1", 88, 90);
        return out;
    }();
    return rows;
}

const std::vector<MessageRow>& clientMessageTable()
{
    static const std::vector<MessageRow> rows = [] {
        std::vector<MessageRow> m;
        // Keeps entries below 67 and those from kRequired on; the ones between mean something else
        // in the client and are replaced below.
        for (const MessageRow& row : messageTable())
            if (row.entry < 67 || row.entry >= msg::kRequired)
                m.push_back(row);
        // Stored values for entries 67 to 73, whose texts are 81 to 87: entry 67 gets text 81 with
        // 1, entry 68 text 82 with kRaw. The array's length must match the loop's bound of 7. The
        // rows go at the end, so a row's position is not its entry number.
        const int stored[] = {1, kRaw, kRaw, kRaw, kRaw, 1, 1};
        for (int k = 0; k < 7; ++k)
            m.push_back({67 + k, 81 + k, stored[k]});
        return m;
    }();
    return rows;
}

// Names controls by window: the grids of six windows, the memo of Translate, and the popup menus
// of the phonebooks and of Translate. A window with several such controls appears once for each.
const std::vector<ControlRef>& readingOrderControls()
{
    static const std::vector<ControlRef> refs = [] {
        std::vector<ControlRef> r;
        for (const char* w : {"Agenda1", "Agenda2", "Agenda3", "Agenda4", "AppUsers", "Translate"})
            r.push_back({QLatin1String(w), QStringLiteral("DBGrid1")});
        r.push_back({QStringLiteral("Translate"), QStringLiteral("DBMemo1")});
        for (const char* w : {"Agenda1", "Agenda2", "Agenda3", "Agenda4"})
            r.push_back({QLatin1String(w), QStringLiteral("PopupActionBar1")});
        r.push_back({QStringLiteral("Translate"), QStringLiteral("AdvPopupMenu1")});
        return r;
    }();
    return refs;
}

// Holds the 24 windows that build() names, the main window first. The sequence is not numeric:
// Agenda1 and its dialog come last, and AddEditContacte2 stands well before Agenda2.
const QStringList& creationOrder()
{
    static const QStringList order = {
        QStringLiteral("DesktopServer"),    QStringLiteral("Parola"),           QStringLiteral("Despre"),
        QStringLiteral("StilAplicatie"),    QStringLiteral("Translate"),        QStringLiteral("AddEditContacte2"),
        QStringLiteral("AddEditUtilizatori"), QStringLiteral("ExportContacte"), QStringLiteral("ImportContacte"),
        QStringLiteral("FiltruContacte"),   QStringLiteral("DubluraContact"),   QStringLiteral("AppSQLSettings"),
        QStringLiteral("Optiuni"),          QStringLiteral("AppUsers"),         QStringLiteral("LiniiCTI"),
        QStringLiteral("AdaugaLiniiCTI"),   QStringLiteral("Agenda2"),          QStringLiteral("Agenda3"),
        QStringLiteral("AddEditContacte3"), QStringLiteral("Agenda4"),          QStringLiteral("AddEditContacte4"),
        QStringLiteral("Utilizatori"),      QStringLiteral("Agenda1"),          QStringLiteral("AddEditContacte1"),
    };
    return order;
}

// The same windows as creationOrder() without DesktopServer, so 23 names, in another sequence:
// here each phonebook is followed directly by its dialog. A window added to one list is not added
// to the other by itself.
const QStringList& colourOrder()
{
    static const QStringList order = {
        QStringLiteral("Parola"),           QStringLiteral("Despre"),           QStringLiteral("StilAplicatie"),
        QStringLiteral("Translate"),        QStringLiteral("Utilizatori"),      QStringLiteral("AddEditUtilizatori"),
        QStringLiteral("ExportContacte"),   QStringLiteral("ImportContacte"),   QStringLiteral("FiltruContacte"),
        QStringLiteral("DubluraContact"),   QStringLiteral("AppSQLSettings"),   QStringLiteral("Optiuni"),
        QStringLiteral("AppUsers"),         QStringLiteral("LiniiCTI"),         QStringLiteral("AdaugaLiniiCTI"),
        QStringLiteral("Agenda1"),          QStringLiteral("AddEditContacte1"), QStringLiteral("Agenda2"),
        QStringLiteral("AddEditContacte2"), QStringLiteral("Agenda3"),          QStringLiteral("AddEditContacte3"),
        QStringLiteral("Agenda4"),          QStringLiteral("AddEditContacte4"),
    };
    return order;
}

}  // namespace vandrel::desktop
