// The exchange with the contacts folder: the engine over a fake folder (the
// edge cases of matching, the dialog, stops), the folder of vCard files in a
// temporary folder, and round trips through it.

#include "contacts_folder.h"
#include "folder_exchange.h"

#include "phonebook_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vandrel::desktop::exchange;
using vandrel::desktop::DuplicateAnswer;
using vandrel::desktop::test::PhonebookEngineTest;

namespace {

// A contact item in memory. Property names are lowered on both ways, so their case does not
// matter, and saves counts the calls, which lets a test tell an untouched item from one saved
// unchanged.
class FakeItem : public ContactItem {
public:
    QHash<QString, QString> values;
    int saves = 0;
    QString property(const QString& name) const override { return values.value(name.toLower()); }
    void setProperty(const QString& name, const QString& value) override { values.insert(name.toLower(), value); }
    bool save(QString*) override
    {
        ++saves;
        return true;
    }
};

class FakeFolder : public ContactsFolder {
public:
    // Held by pointer, so an item handed out by Item() or Add() keeps its address when the vector
    // grows during an export.
    std::vector<std::unique_ptr<FakeItem>> items;
    bool open(QString*) override { return true; }
    int count() const override { return int(items.size()); }
    // Positions start at 1: Item(1) is items[0], while Item(0) and Item(count() + 1) give null.
    ContactItem* Item(int i) override { return i >= 1 && i <= count() ? items[size_t(i - 1)].get() : nullptr; }
    ContactItem* Add() override
    {
        items.push_back(std::make_unique<FakeItem>());
        return items.back().get();
    }
    FakeItem& add(const QString& name, const QString& key = QString())
    {
        Add();
        items.back()->setProperty("FullName", name);
        // Tests for null, not for empty: a key left out sets no property at all, while a key of
        // blanks is set and can be tested.
        if (!key.isNull())
            items.back()->setProperty(kKeyProperty, key);
        return *items.back();
    }
};

// Plays the duplicate dialog from a script: question k gets answers[k], after edits[k] has changed
// the values as typing would. Both sides of every question are kept in shown, so tests can count
// the questions and look at their texts.
class Answers : public DuplicateResolver {
public:
    std::vector<DuplicateAnswer> answers;
    std::vector<std::function<void(ContactValues&)>> edits;
    std::vector<std::pair<ContactValues, ContactValues>> shown;
    ContactValues ask(const ContactValues& incoming, const ContactValues& stored, DuplicateAnswer& answer) override
    {
        shown.push_back({incoming, stored});
        ContactValues out = incoming;
        const size_t k = shown.size() - 1;
        // Questions beyond the script get the third flag alone, so a run with no scripted answers
        // still goes on to its end.
        answer = k < answers.size() ? answers[k] : DuplicateAnswer{false, false, true, false};
        // edits may be shorter than answers and may hold empty functions, so both are checked
        // before the call.
        if (k < edits.size() && edits[k])
            edits[k](out);
        return out;
    }
};

// Column 0 is the name; more gives further columns by number, such as {1, "Acme"} for the company.
ListedContact record(const QString& key, const QString& name, std::initializer_list<std::pair<int, QString>> more = {})
{
    ListedContact r;
    r.key = key;
    r.values[0] = name;
    for (const auto& [k, v] : more)
        r.values[size_t(k)] = v;
    return r;
}

// A progress callback that never asks for a stop, as returning false would.
const Progress go = [](int, int) { return true; };

// A new item of the folder with these properties, saved; null when it was not.
ContactItem* savedItem(VdirContactsFolder& folder,
                       std::initializer_list<std::pair<const char*, const char*>> properties)
{
    ContactItem* item = folder.Add();
    for (const auto& [name, value] : properties)
        item->setProperty(name, value);
    // Callers may pass no place for the error text; save() then only says whether it worked.
    return item->save(nullptr) ? item : nullptr;
}

// The path of a folder's one card file; empty unless it has exactly one.
QString onlyCardFile(const QString& folder)
{
    const QStringList files = QDir(folder).entryList({"*.vcf"}, QDir::Files);
    return files.size() == 1 ? QDir(folder).filePath(files[0]) : QString();
}

}  // namespace

TEST(OutlookExport, MatchesByKeyTrimmedFirstItemOnly)
{
    FakeFolder folder;
    // "  K1 " has to match record K1 once trimmed. The twin has the same key but comes second, so
    // it must be neither asked about nor saved, and the key of blanks must not match the record
    // with an empty key.
    folder.add("Old A", "  K1 ");
    folder.add("Old A twin", "K1");
    folder.add("Blank", "   ");
    Answers dialog;
    dialog.answers = {{true, false, false, false}};
    // Stands for the user typing a company into the dialog: column 1 comes back as CompanyName.
    dialog.edits = {[](ContactValues& v) { v[1] = "typed"; }};
    const FolderExportResult r =
        exportToFolder(folder, {record("K1", "A", {{1, "Acme"}}), record("K2", "B"), record("", "C")}, false, dialog,
                       go, go);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.created, 1) << "K2 only; an empty key is passed over";
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].first[0], "Old A") << "the folder's texts on the incoming side";
    EXPECT_EQ(dialog.shown[0].second[1], "Acme");
    EXPECT_EQ(folder.items[0]->property("CompanyName"), "typed");
    EXPECT_EQ(folder.items[0]->property("FullName"), "Old A") << "no phonebook value copied by itself";
    EXPECT_EQ(folder.items[1]->saves, 0);
    // Three items were there before, so the created one is items[3]; it carries the record's key
    // for the next export to find.
    EXPECT_EQ(folder.items[3]->property(kKeyProperty), "K2");
    EXPECT_EQ(folder.items[3]->property("FullName"), "B");

    Answers again;
    const FolderExportResult second = exportToFolder(folder, {record("K2", "B")}, false, again, go, go);
    EXPECT_EQ(second.created, 0) << "the second export finds what the first made";
    EXPECT_EQ(again.shown.size(), 1u);
}

TEST(OutlookExport, SaveAllCloseStopAndByName)
{
    FakeFolder folder;
    folder.add("A", "1");
    folder.add("B", "2");
    folder.add("C", "3");
    Answers dialog;
    // The second flag saves this item and all later ones: one question for three records.
    dialog.answers = {{false, true, false, false}};
    exportToFolder(folder, {record("1", "x"), record("2", "y"), record("3", "z")}, false, dialog, go, go);
    EXPECT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(folder.items[2]->saves, 1) << "saved unchanged without the dialog";

    Answers closing;
    // The fourth flag ends the run at record 1, so record 9, which matches nothing and would have
    // been created, never gets its turn.
    closing.answers = {{false, false, false, true}};
    exportToFolder(folder, {record("1", "x"), record("9", "new")}, false, closing, go, go);
    EXPECT_EQ(folder.count(), 3) << "\"Închide\" ends the run before the next record";

    Answers none;
    // The first callback belongs to the scan of the folder and gives false at item 2 of 3. With
    // the scan incomplete, a record could look new when it is not, so nothing may be created.
    const FolderExportResult stopped = exportToFolder(folder, {record("9", "new")}, false, none,
                                                      [](int i, int) { return i < 2; }, go);
    EXPECT_EQ(folder.count(), 3) << "a stop while scanning changes nothing";
    EXPECT_EQ(stopped.created, 0);

    FakeFolder people;
    people.add("O'Brien");
    Answers personal;
    // With true, names are matched in place of keys. Both Anas become items, because the match is
    // against what the folder held at the start, not what this run has added.
    exportToFolder(people, {record("k", "O'Brien"), record("k2", "Ana"), record("k3", "Ana")}, true, personal, go, go);
    EXPECT_EQ(personal.shown.size(), 1u);
    EXPECT_EQ(people.count(), 3) << "two records of a name the folder lacks make two items";
    // The key written is then the name too, and not the record's "k2".
    EXPECT_EQ(people.items[1]->property(kKeyProperty), "Ana");
}

// Runs each case on every engine listed below, since the import writes through SQL.
class OutlookImport : public PhonebookEngineTest {};

TEST_P(OutlookImport, PhonesNormalisedNamelessSkippedUncarriedKept)
{
    // Columns 13, 14 and 19 hold values the folder item does not bring; a save over this row must
    // leave them.
    add("InternalAgenda", {{0, "Ana"}, {13, "car"}, {14, "mail2"}, {19, "note"}});
    FakeFolder folder;
    FakeItem& ana = folder.add("Ana");
    // The leading + becomes 00, and blanks and brackets fall away: +40 (21) 311 22 33 is stored as
    // 0040213112233.
    ana.setProperty("BusinessTelephoneNumber", "+40 (21) 311 22 33");
    ana.setProperty("Email1Address", "ana@x");
    // A name of blanks counts as none, so this item adds no row.
    folder.add("   ");
    SqlContactTarget target(connection(), "InternalAgenda", std::nullopt, "2");
    Answers dialog;
    dialog.answers = {{true, false, false, false}};
    ImportPipeline pipeline(target, dialog);
    const FolderImportResult r = importFromFolder(folder, pipeline, go);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(count("InternalAgenda"), 1);
    QSqlQuery q(connection());
    ASSERT_TRUE(q.exec("SELECT C5, C4, C13, C14, C19 FROM InternalAgenda") && q.next());
    EXPECT_EQ(q.value(0).toString(), "0040213112233");
    EXPECT_EQ(q.value(1).toString(), "ana@x");
    EXPECT_EQ(q.value(2).toString(), "car");
    EXPECT_EQ(q.value(3).toString(), "mail2");
    EXPECT_EQ(q.value(4).toString(), "note");
}

INSTANTIATE_TEST_SUITE_P(Engines, OutlookImport,
                         ::testing::Values(vandrel::db::DbEngine::SQLite, vandrel::db::DbEngine::PostgreSQL),
                         vandrel::desktop::test::engineName);

TEST(OutlookFolder, FilesOfTheFolderRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("contacts");
    ListedContact full = record("K1", "Pop Ana", {});
    // Column 0 is left out here because the name gets its own text below. Comma, semicolon and
    // backslash are the characters that vCard text escapes, so each column proves that escaping
    // and reading back agree.
    for (const FolderProperty& p : kFolderProperties)
        if (p.column > 0)
            full.values[size_t(p.column)] = QStringLiteral("v%1, ;\\x").arg(p.column);
    full.values[0] = QStringLiteral("Pop Ană");
    {
        // The folder object ends with this block. What is checked afterwards is read from the
        // files by a new one, not from memory.
        VdirContactsFolder folder(path);
        Answers none;
        const FolderExportResult r = exportToFolder(folder, {full, record("K2", "Dan")}, false, none, go, go);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.created, 2);
    }
    EXPECT_EQ(QDir(path).entryList({"*.vcf"}, QDir::Files).size(), 2);
    VdirContactsFolder folder(path);
    ASSERT_TRUE(folder.open(nullptr));
    ASSERT_EQ(folder.count(), 2);
    // Found by its key, as the test does not rely on the order in which files are listed.
    ContactItem* item = nullptr;
    for (int i = 1; i <= 2; ++i)
        if (folder.Item(i)->property(kKeyProperty) == "K1")
            item = folder.Item(i);
    ASSERT_NE(item, nullptr);
    for (const FolderProperty& p : kFolderProperties)
        EXPECT_EQ(item->property(p.name).toStdString(), full.values[size_t(p.column)].toStdString()) << p.name;
    Answers again;
    // The key survived the trip through the file, so the same record matches and is not created
    // again.
    EXPECT_EQ(exportToFolder(folder, {full}, false, again, go, go).created, 0);
}

TEST(OutlookFolder, AnotherProgramsCardKeepsItsOtherLines)
{
    QTemporaryDir dir;
    // Lines a careless rewrite would harm: a group prefix with its label, a photo folded over two
    // lines, and a parameter with a colon inside quotes.
    const QByteArray theirs =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:abc\r\nFN:Ana Pop\r\nN:Pop;Ana;;;\r\n"
        "item1.TEL;TYPE=CELL:0722\r\nitem1.X-ABLabel:private\r\nTEL;TYPE=WORK:021\r\n"
        "PHOTO;ENCODING=b;TYPE=JPEG:AAAA\r\n BBBB\r\nX-CUSTOM;X-P=\"a:b\":keep me\r\nEND:VCARD\r\n";
    QFile f(dir.filePath("a.vcf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(theirs);
    f.close();
    QFile notACard(dir.filePath("b.vcf"));
    ASSERT_TRUE(notACard.open(QIODevice::WriteOnly));
    notACard.write("just text\r\n");
    notACard.close();

    VdirContactsFolder folder(dir.path());
    ASSERT_TRUE(folder.open(nullptr));
    ASSERT_EQ(folder.count(), 1) << "a file without a card is passed over";
    ContactItem* item = folder.Item(1);
    EXPECT_EQ(item->property("mobiletelephonenumber"), "0722");
    EXPECT_EQ(item->property("BusinessTelephoneNumber"), "021");
    // Only the number really changes. The name is set to what it already was, so the N line must
    // stay as the other program wrote it.
    item->setProperty("mobiletelephonenumber", "0733");
    item->setProperty("Email2Address", "two@x");
    item->setProperty("FullName", "Ana Pop");
    ASSERT_TRUE(item->save(nullptr));

    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    // Compared byte for byte: the number is changed within its own line, the new e-mail goes in
    // just before END:VCARD, and everything else stays in place.
    EXPECT_EQ(after,
              QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:abc\r\nFN:Ana Pop\r\nN:Pop;Ana;;;\r\n"
                         "item1.TEL;TYPE=CELL:0733\r\nitem1.X-ABLabel:private\r\nTEL;TYPE=WORK:021\r\n"
                         "PHOTO;ENCODING=b;TYPE=JPEG:AAAA\r\n BBBB\r\nX-CUSTOM;X-P=\"a:b\":keep me\r\n"
                         "EMAIL;TYPE=INTERNET,WORK:two@x\r\nEND:VCARD\r\n"))
        << after.toStdString();
    VdirContactsFolder reread(dir.path());
    ASSERT_TRUE(reread.open(nullptr));
    EXPECT_EQ(reread.Item(1)->property("Email1Address"), "two@x") << "without a first, the second reads as it";
}

TEST(OutlookFolder, AnEmptyValueHasNoLine)
{
    QTemporaryDir dir;
    VdirContactsFolder folder(dir.path());
    ASSERT_TRUE(folder.open(nullptr));
    // Email2Address and Home2TelephoneNumber are set without their first ones, which must not
    // produce empty lines to hold the places.
    ContactItem* item = savedItem(folder, {{"FullName", "Ana Pop"},
                                           {"Email2Address", "two@x"},
                                           {"Home2TelephoneNumber", "0212"},
                                           {"HomeFaxNumber", "0213"}});
    ASSERT_NE(item, nullptr);
    QFile f(onlyCardFile(dir.path()));
    // Reads the file afresh at each call and closes it, so the text before and after the second
    // save can be compared.
    auto card = [&] {
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        f.close();
        return bytes;
    };
    const QByteArray written = card();
    EXPECT_FALSE(written.contains(":\r\n")) << "no line without its value:\n" << written.toStdString();
    EXPECT_EQ(written.count("\r\nEMAIL"), 1) << written.toStdString();
    // The second home number and the fax make two; the missing first home number has no line.
    EXPECT_EQ(written.count("\r\nTEL"), 2) << written.toStdString();

    // Without a first, the second reads as the first. Both set again, as an
    // export sets every value, each reads back in its place; a value emptied
    // takes its line away.
    EXPECT_EQ(item->property("Email1Address"), "two@x");
    item->setProperty("Email1Address", "one@x");
    item->setProperty("Email2Address", "two@x");
    item->setProperty("HomeFaxNumber", "");
    ASSERT_TRUE(item->save(nullptr));
    const QByteArray changed = card();
    EXPECT_FALSE(changed.contains("FAX")) << changed.toStdString();
    VdirContactsFolder reread(dir.path());
    ASSERT_TRUE(reread.open(nullptr));
    // Saving again has to write to the same file, or two cards would be read here.
    ASSERT_EQ(reread.count(), 1);
    EXPECT_EQ(reread.Item(1)->property("Email1Address"), "one@x");
    EXPECT_EQ(reread.Item(1)->property("Email2Address"), "two@x");
    EXPECT_EQ(reread.Item(1)->property("HomeFaxNumber"), "");
    EXPECT_EQ(item->property("HomeFaxNumber"), "") << "the item reads as its file";
}

TEST(OutlookFolder, CardsCarryTheirNLineAndEmailsGoByType)
{
    QTemporaryDir dir;
    {
        VdirContactsFolder folder(dir.path());
        ASSERT_TRUE(folder.open(nullptr));
        ASSERT_NE(savedItem(folder, {{"FullName", "Popescu Ion Vasile"}, {"Email3Address", "ion@home"}}), nullptr);
    }
    QFile made(onlyCardFile(dir.path()));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    const QByteArray card = made.readAll();
    // The first word is the family name, the second the given name and the third the additional
    // name; the two places left stay empty.
    EXPECT_TRUE(card.contains("\r\nN:Popescu;Ion;Vasile;;\r\n")) << card.toStdString();
    EXPECT_TRUE(card.contains("\r\nEMAIL;TYPE=INTERNET,HOME:ion@home\r\n")) << card.toStdString();
    made.close();

    // Another program's card: its e-mails by their types, a renamed card's
    // N line follows the new name.
    QFile theirs(dir.filePath("theirs.vcf"));
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    // The e-mails stand in the order home, untyped, work, the reverse of their properties, so
    // reading them by position would fail: work is first, untyped second, home third.
    theirs.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana Pop\r\nN:Pop;Ana;;;\r\nEMAIL;TYPE=HOME:h@x\r\n"
                 "EMAIL:o@x\r\nEMAIL;TYPE=WORK:w@x\r\nEND:VCARD\r\n");
    theirs.close();
    VdirContactsFolder folder(dir.path());
    ASSERT_TRUE(folder.open(nullptr));
    ContactItem* item = nullptr;
    for (int i = 1; i <= folder.count(); ++i)
        if (folder.Item(i)->property("FullName") == "Ana Pop")
            item = folder.Item(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("Email1Address"), "w@x");
    EXPECT_EQ(item->property("Email2Address"), "o@x");
    EXPECT_EQ(item->property("Email3Address"), "h@x");
    item->setProperty("FullName", "Popa Ana Maria");
    ASSERT_TRUE(item->save(nullptr));
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    const QByteArray renamed = theirs.readAll();
    EXPECT_TRUE(renamed.contains("\r\nN:Popa;Ana;Maria;;\r\n")) << renamed.toStdString();
    // The old N line is replaced and not joined by a second one.
    EXPECT_EQ(renamed.count("\r\nN:"), 1);
}

TEST(OutlookFolder, PositionsHoldWhileItemsAreAdded)
{
    QTemporaryDir dir;
    VdirContactsFolder folder(dir.path());
    ASSERT_TRUE(folder.open(nullptr));
    EXPECT_EQ(folder.count(), 0);
    ContactItem* a = folder.Add();
    a->setProperty("FullName", "A");
    ASSERT_TRUE(a->save(nullptr));
    // The new item takes the next position, and Item() gives the same object as Add(), so pointers
    // held by the caller stay good after a save.
    EXPECT_EQ(folder.Item(1), a);
    // No folder can be made under /proc, so open() has to fail and name the path in its error.
    VdirContactsFolder unwritable("/proc/no-such-folder/contacts");
    QString error;
    EXPECT_FALSE(unwritable.open(&error));
    EXPECT_TRUE(error.contains("/proc/no-such-folder/contacts"));
}
