// The import pipeline on SQLite and PostgreSQL: keys, nameless contacts,
// the duplicate answers, names in any word order, columns a source cannot
// carry, values cut to their column, the summary, batches.

#include "import_pipeline.h"

#include "phonebook_fixture.h"

#include <QRegularExpression>

using namespace vandrel::desktop::exchange;
using vandrel::desktop::DuplicateAnswer;
using vandrel::desktop::test::PhonebookEngineTest;

namespace {

// Answers the duplicate dialog from a list, recording what it was shown.
class ScriptedResolver : public DuplicateResolver {
public:
    // `edit` defaults to an empty function, so `{save()}` alone makes a complete step; `ask` tests
    // it and hands the values back as they came when it is empty.
    struct Step {
        DuplicateAnswer answer;
        std::function<void(ContactValues&)> edit = {};
    };
    std::vector<Step> steps;
    // Holds one pair per call, in call order, and its size also selects the next step. The pairs
    // are copied before any edit, so a test sees what the dialog was given and not what was typed
    // in it.
    std::vector<std::pair<ContactValues, ContactValues>> shown;

    ContactValues ask(const ContactValues& incoming, const ContactValues& stored, DuplicateAnswer& answer) override
    {
        shown.push_back({incoming, stored});
        ContactValues out = incoming;
        // Past the end of the script the answer is to stop the import. With no steps at all the
        // first question already lands here (1 shown, 0 scripted); without this branch the index
        // below would run past `steps`.
        if (shown.size() > steps.size()) {
            answer.OpresteImport = true;
            return out;
        }
        const Step& step = steps[shown.size() - 1];
        answer = step.answer;
        if (step.edit)
            step.edit(out);
        return out;
    }
};

// The four helpers each set one flag by position, so reordering the leading members of
// `DuplicateAnswer` would change what they mean while still compiling.
DuplicateAnswer save() { return {true, false, false, false}; }
DuplicateAnswer saveAll() { return {false, true, false, false}; }
DuplicateAnswer skip() { return {false, false, true, false}; }
DuplicateAnswer close() { return {false, false, false, true}; }

// Keys in `more` are column numbers: {5, "x"} is what the tests later read back as C5. Columns not
// named stay default-made, which the pipeline stores as empty text.
ContactValues contact(const QString& name, std::initializer_list<std::pair<int, QString>> more = {})
{
    ContactValues v;
    v[0] = name;
    for (const auto& [k, value] : more)
        v[size_t(k)] = value;
    return v;
}

class PipelineTest : public PhonebookEngineTest {
protected:
    QString value(const QString& table, const QString& column, const QString& name)
    {
        QSqlQuery q(connection());
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE C0 = ?").arg(column, table));
        q.addBindValue(name);
        return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
};

}  // namespace

// Ana is already stored, so she uses up the one scripted answer and is overwritten; Dan matches
// nobody and is inserted without a question.
TEST_P(PipelineTest, NewContactsGetAFreshKeyOverwritesKeepTheirs)
{
    add("InternalAgenda", {{0, "Ana"}, {5, "old"}});
    const QString oldKey = value("InternalAgenda", "CNP", "Ana");
    // The last two arguments reach C20 and C21 of the rows the target inserts: `nullopt` leaves
    // C20 empty and "2" goes to C21, as the checks on Dan show.
    SqlContactTarget target(connection(), "InternalAgenda", std::nullopt, "2");
    ScriptedResolver resolver;
    resolver.steps = {{save()}};
    ImportPipeline p(target, resolver);
    p.begin();
    ASSERT_TRUE(p.run(contact("Ana", {{5, "new"}}), allCarried())) << p.error().toStdString();
    ASSERT_TRUE(p.run(contact("Dan"), allCarried()));
    EXPECT_EQ(value("InternalAgenda", "CNP", "Ana"), oldKey);
    EXPECT_EQ(value("InternalAgenda", "C5", "Ana"), "new");
    EXPECT_TRUE(QRegularExpression("^[0-9]{25}$").match(value("InternalAgenda", "CNP", "Dan")).hasMatch());
    EXPECT_NE(value("InternalAgenda", "CNP", "Dan"), oldKey);
    EXPECT_EQ(value("InternalAgenda", "C21", "Dan"), "2");
    EXPECT_EQ(value("InternalAgenda", "C20", "Dan"), "");
    // `stored()` counts overwrites and inserts together: Ana and Dan make 2.
    EXPECT_EQ(p.stored(), 2);
}

// A null name, spaces and a tab all count as no name, even with a company filled in. `run` still
// returns true, since skipping such a contact is no error, and the resolver is never asked.
TEST_P(PipelineTest, NamelessContactsAreNotStored)
{
    SqlContactTarget target(connection(), "CommonAgenda", std::nullopt, "3");
    ScriptedResolver resolver;
    ImportPipeline p(target, resolver);
    p.begin();
    for (const QString& name : {QString(), QStringLiteral("   "), QStringLiteral("\t")})
        ASSERT_TRUE(p.run(contact(name, {{1, "Acme"}}), allCarried()));
    EXPECT_EQ(count("CommonAgenda"), 0);
    EXPECT_EQ(p.nameless(), 3);
    EXPECT_TRUE(resolver.shown.empty());
}

TEST_P(PipelineTest, NamesMatchInAnyWordOrderAndEitherSOrTComma)
{
    // An apostrophe would end the string literal if a name were pasted into SQL, so this row also
    // checks how names travel to the database.
    add("InternalAgenda", {{0, "O'Brien"}});
    add("InternalAgenda", {{0, "ana"}});
    add("InternalAgenda", {{0, QStringLiteral("Ana-Maria Ștefănescu")}});
    add("InternalAgenda", {{0, QStringLiteral("Ţuţea  Ion")}});
    SqlContactTarget target(connection(), "InternalAgenda", std::nullopt, "2");
    ScriptedResolver resolver;
    // One skip for each of the five rows that name a match. Skipping leaves the stored contacts
    // untouched, so later rows still compare against the same names.
    resolver.steps = {{skip()}, {skip()}, {skip()}, {skip()}, {skip()}};
    ImportPipeline p(target, resolver);
    p.begin();
    const struct {
        QString name;
        const char* matches;  // the stored name shown, or null
    } rows[] = {
        {"O'Brien", "O'Brien"},
        {"Ana", nullptr},
        {"ana ", "ana"},
        {QStringLiteral("Ștefănescu Ana-Maria"), "Ana-Maria Ștefănescu"},
        {QStringLiteral("Ştefănescu  Ana-Maria"), "Ana-Maria Ștefănescu"},
        {QStringLiteral("Ion Țuțea"), "Ţuţea  Ion"},
        {QStringLiteral("Ana Maria Ștefănescu"), nullptr},
    };
    // Rows run in order against a table that grows: "Ana" differs from "ana" by case and is
    // inserted, yet "ana " must still find "ana" and not the new "Ana". The two rows without a
    // match give `added` 2, the five skips give `kept` 5.
    for (const auto& r : rows) {
        const size_t before = resolver.shown.size();
        ASSERT_TRUE(p.run(contact(r.name), allCarried())) << p.error().toStdString();
        if (r.matches) {
            ASSERT_EQ(resolver.shown.size(), before + 1) << r.name.toStdString();
            // The dialog gets the name exactly as stored, with its cedilla letters and double
            // space, not the normalised form used for matching.
            EXPECT_EQ(resolver.shown.back().second[0], QString::fromUtf8(r.matches)) << r.name.toStdString();
        } else {
            EXPECT_EQ(resolver.shown.size(), before) << r.name.toStdString() << ": case and a hyphen still count";
        }
    }
    EXPECT_EQ(p.summary().added, 2);
    EXPECT_EQ(p.summary().kept, 5);
    // The key splits on whitespace, sorts the words and joins them with one space, so "Pop Ana"
    // and "Ana Pop" meet in the same key.
    EXPECT_EQ(duplicateKey(QStringLiteral(" Pop  Ana\t")), "Ana Pop");
}

TEST_P(PipelineTest, TheSummaryCountsAndNotesWhatWasStored)
{
    add("InternalAgenda", {{0, "Ana"}});
    add("InternalAgenda", {{0, "Dan"}});
    SqlContactTarget target(connection(), "InternalAgenda", std::nullopt, "2");
    ScriptedResolver resolver;
    // Ana's edit types 200 characters into C3, so the cut to 50 has to happen after the dialog as
    // well as before it.
    resolver.steps = {{save(), [](ContactValues& v) { v[3] = QString(200, 't'); }}, {skip()}};
    ImportPipeline p(target, resolver);
    p.begin();
    ASSERT_TRUE(p.run(contact("Ana", {{19, QString(130, 'n')}}), allCarried()));
    ASSERT_TRUE(p.run(contact("Dan", {{19, QString(130, 'n')}}), allCarried()));
    // The third argument brings in notes raised before the pipeline saw the contact; they must
    // reach the summary beside the pipeline's own.
    ASSERT_TRUE(p.run(contact("Eva"), allCarried(), {{ValueIssue::Refused, 4}}));
    ASSERT_TRUE(p.run(contact(" "), allCarried()));
    ASSERT_TRUE(p.finish());
    const ImportSummary& s = p.summary();
    EXPECT_EQ(s.added, 1);
    EXPECT_EQ(s.updated, 1);
    EXPECT_EQ(s.kept, 1) << "Dan was left as he was";
    EXPECT_EQ(s.nameless, 1);
    ASSERT_EQ(s.noted.size(), 2) << "Dan's cut note was never stored";
    EXPECT_EQ(s.noted[0].name, "Ana");
    EXPECT_EQ(s.noted[0].notes, (ValueNotes{{ValueIssue::Shortened, 19}, {ValueIssue::Shortened, 3}}))
        << "cut as it came, and as it was typed";
    EXPECT_EQ(s.noted[1].notes, (ValueNotes{{ValueIssue::Refused, 4}}));
    // One row must show both cuts: C19 went from 130 characters to 100 and C3 from 200 to 50.
    EXPECT_EQ(count("InternalAgenda", "LENGTH(C19) = 100 AND LENGTH(C3) = 50"), 1);
}

TEST_P(PipelineTest, BatchesCommitAndARefusedStatementLosesNothingElse)
{
    SqlContactTarget target(connection(), "InternalAgenda", std::nullopt, "2");
    ScriptedResolver resolver;
    ImportPipeline p(target, resolver);
    p.begin();
    // Ten contacts beyond a full batch leave a part-filled one when the refusal comes, so the test
    // covers rows from both.
    const int n = SqlContactTarget::kBatchSize + 10;
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(p.run(contact(QStringLiteral("C%1").arg(i)), allCarried())) << p.error().toStdString();
    // The table refuses the next contact (a trigger stands in for any refusal).
    QSqlQuery q(connection());
    // Each engine gets its own way to refuse 'Bad', and the insert fails inside the database.
    // PostgreSQL then rejects further statements in that transaction until a rollback, at least to
    // a savepoint, so the ten waiting contacts are at risk there.
    const bool sqlite = GetParam() == vandrel::db::DbEngine::SQLite;
    ASSERT_TRUE(q.exec(sqlite ? "CREATE TRIGGER refuse BEFORE INSERT ON InternalAgenda WHEN NEW.C0 = 'Bad' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"
                              : "ALTER TABLE InternalAgenda ADD CONSTRAINT refuse CHECK (C0 <> 'Bad')"))
        << q.lastError().text().toStdString();
    EXPECT_FALSE(p.run(contact("Bad"), allCarried()));
    EXPECT_FALSE(p.error().isEmpty());
    // A failed `run` does not end the import: `finish` must still succeed, and `stored()` leaves
    // the refused contact out.
    ASSERT_TRUE(p.finish()) << p.error().toStdString();
    EXPECT_EQ(p.stored(), n);

    // What was stored is in the table for any other connection.
    vandrel::db::PhonebookDatabase other(database->params());
    // The writing connection would see its own uncommitted rows, so the count is taken through a
    // second one, which sees what was committed.
    QSqlQuery seen(other.connection());
    ASSERT_TRUE(seen.exec("SELECT COUNT(*) FROM InternalAgenda") && seen.next())
        << seen.lastError().text().toStdString();
    EXPECT_EQ(seen.value(0).toInt(), n);
}

TEST_P(PipelineTest, SaveAllCloseAndFirstMatchOnly)
{
    add("InternalAgenda", {{0, "Ana"}, {1, "first"}});
    add("InternalAgenda", {{0, "Ana"}, {1, "second"}});
    add("InternalAgenda", {{0, "Dan"}});
    add("InternalAgenda", {{0, "Eva"}});
    SqlContactTarget target(connection(), "InternalAgenda", std::nullopt, "2");
    ScriptedResolver resolver;
    // The edit runs inside `ask`, so it touches Ana alone; Dan is overwritten without a question
    // and gets no "typed" value.
    resolver.steps = {{saveAll(), [](ContactValues& v) { v[2] = "typed"; }}};
    ImportPipeline p(target, resolver);
    p.begin();
    ASSERT_TRUE(p.run(contact("Ana", {{1, "new"}}), allCarried()));
    ASSERT_TRUE(p.run(contact("Dan", {{1, "new"}}), allCarried()));
    EXPECT_EQ(resolver.shown.size(), 1u) << "\"Salvează tot\" asks no more";
    EXPECT_EQ(resolver.shown[0].second[1], "first");
    EXPECT_EQ(count("InternalAgenda", "C1 = 'second'"), 1) << "only the first match is overwritten";
    EXPECT_EQ(count("InternalAgenda", "C2 = 'typed'"), 1);
    EXPECT_EQ(value("InternalAgenda", "C1", "Dan"), "new");

    // Eva needs a new pipeline, because `p` has been told to save all and would overwrite her
    // without asking.
    ScriptedResolver closing;
    closing.steps = {{close()}};
    ImportPipeline q(target, closing);
    q.begin();
    // Closing the dialog is no failure: `run` returns true, so a caller has to look at
    // `stopAsked()` to know it should end its loop. Eva's row stays as it was.
    ASSERT_TRUE(q.run(contact("Eva", {{1, "x"}}), allCarried()));
    EXPECT_TRUE(q.stopAsked());
    EXPECT_EQ(value("InternalAgenda", "C1", "Eva"), "");
}

TEST_P(PipelineTest, UncarriedColumnsKeepTheirValueUnlessTyped)
{
    add("InternalAgenda", {{0, "Ana"}, {13, "car"}, {18, "skype"}, {19, "note"}, {5, "old"}});
    add("InternalAgenda", {{0, "Dan"}, {18, "skype"}});
    SqlContactTarget target(connection(), "InternalAgenda", std::nullopt, "2");
    ScriptedResolver resolver;
    resolver.steps = {{save()}, {save(), [](ContactValues& v) { v[18] = "typed"; }}};
    ImportPipeline p(target, resolver);
    p.begin();
    CarriedColumns carried = allCarried();
    // These three are marked as columns the source cannot hold, so an empty incoming value there
    // says nothing about the contact. C5 stays carried, and its empty value does clear "old".
    carried[13] = carried[18] = carried[19] = false;
    ASSERT_TRUE(p.run(contact("Ana"), carried));
    EXPECT_EQ(value("InternalAgenda", "C13", "Ana"), "car");
    EXPECT_EQ(value("InternalAgenda", "C18", "Ana"), "skype");
    EXPECT_EQ(value("InternalAgenda", "C19", "Ana"), "note");
    EXPECT_EQ(value("InternalAgenda", "C5", "Ana"), "") << "a carried column takes the incoming value";
    // C18 is not carried here either, but a value typed in the dialog still wins over the stored
    // "skype".
    ASSERT_TRUE(p.run(contact("Dan"), carried));
    EXPECT_EQ(value("InternalAgenda", "C18", "Dan"), "typed");
}

TEST_P(PipelineTest, LongValuesAreCutAndPersonalRowsStayTheOwners)
{
    // The same name under another owner: both the lookup and the overwrite must stay within
    // "owner-a", so this Ana leads to an insert and no question.
    add("PersonalAgenda", {{0, "Ana"}}, "owner-b");
    SqlContactTarget target(connection(), "PersonalAgenda", QStringLiteral("owner-a"), "1");
    ScriptedResolver resolver;
    ImportPipeline p(target, resolver);
    p.begin();
    ASSERT_TRUE(p.run(contact("Ana", {{5, QString(40, '1')}, {19, QString(150, 'n')}}), allCarried()))
        << p.error().toStdString();
    EXPECT_TRUE(resolver.shown.empty()) << "another owner's contact is no duplicate";
    ASSERT_TRUE(p.run(contact(QString(60, 'x')), allCarried())) << p.error().toStdString();
    EXPECT_EQ(count("PersonalAgenda", "C20 = 'owner-a' AND C21 = '1'"), 2);
    // 40 digits are cut to 32 and 150 characters to 100; the 60-character name below is cut to 50.
    EXPECT_EQ(count("PersonalAgenda", "LENGTH(C5) = 32 AND LENGTH(C19) = 100"), 1);
    EXPECT_EQ(count("PersonalAgenda", "LENGTH(C0) = 50"), 1);
}

TEST_P(PipelineTest, ANameChangedInTheDialogIsFoundAgain)
{
    add("InternalAgenda", {{0, "Ana"}});
    SqlContactTarget target(connection(), "InternalAgenda", std::nullopt, "2");
    ScriptedResolver resolver;
    // Saving under a new name must also change what later contacts are matched against. The second
    // "Ana" finds nobody and is inserted, then "Anca" finds the renamed row and uses the skip,
    // which leaves two rows.
    resolver.steps = {{save(), [](ContactValues& v) { v[0] = "Anca"; }}, {skip()}};
    ImportPipeline p(target, resolver);
    p.begin();
    ASSERT_TRUE(p.run(contact("Ana"), allCarried()));
    ASSERT_TRUE(p.run(contact("Ana"), allCarried()));
    EXPECT_EQ(resolver.shown.size(), 1u) << "no Ana left";
    ASSERT_TRUE(p.run(contact("Anca"), allCarried()));
    EXPECT_EQ(resolver.shown.size(), 2u);
    EXPECT_EQ(count("InternalAgenda"), 2);
}

// Runs each test above once per engine; `GetParam()` returns the engine.
INSTANTIATE_TEST_SUITE_P(Engines, PipelineTest,
                         ::testing::Values(vandrel::db::DbEngine::SQLite, vandrel::db::DbEngine::PostgreSQL),
                         vandrel::desktop::test::engineName);
