/*
 * Stores imported contacts one at a time, deciding for each whether it is new or matches a stored
 * contact by name. ImportPipeline::run cuts the values to size, asks the target for the first row
 * of that name, lets the resolver settle a match, then inserts or updates. SqlContactTarget finds
 * matches through an index of name hashes and writes in transactions that stay open over several
 * contacts. The index and the pipeline's counts therefore have to be corrected when a commit
 * fails. The order of calls is begin, run for each contact, finish.
 */
#include "import_pipeline.h"

#include "contact_record.h"
#include "db/prepared_statement.h"
#include "db/sql_dialect.h"
#include "record_key.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVarLengthArray>

#include <algorithm>
#include <utility>
#include <vector>

namespace vandrel::desktop::exchange {

// Sizes count UTF-16 units. notes may be null, and then the cut goes unreported.
void cutToColumns(ContactValues& values, ValueNotes* notes)
{
    for (int k = 0; k < kExchangedColumns; ++k) {
        QString& v = values[size_t(k)];
        const int size = kContactSizes[size_t(k)];
        if (v.size() <= size)
            continue;
        v.truncate(size);
        // A cut between the halves of a surrogate pair would leave a broken character: with a size
        // of 10 and a pair in places 10 and 11, the result keeps 9 units.
        if (v.at(v.size() - 1).isHighSurrogate())
            v.chop(1);
        // run cuts the same contact twice, before and after the dialog, with one list of notes; a
        // column is noted once.
        if (notes && !notes->contains(ValueNote{ValueIssue::Shortened, k}))
            *notes << ValueNote{ValueIssue::Shortened, k};
    }
}

namespace {

// The words of a name in the order of their characters, s and t with a
// cedilla as their comma-below forms: views into the name, or into mapped
// when the name holds such a letter.
QVarLengthArray<QStringView, 8> sortedWords(const QString& name, QString& mapped)
{
    // The words returned are views, so name and mapped must both outlive them. mapped stays null
    // when no letter needed replacing, which duplicateKey relies on.
    QStringView text = name;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c == 0x015E || c == 0x015F || c == 0x0162 || c == 0x0163) {
            mapped = name;
            for (QChar& m : mapped) {
                switch (m.unicode()) {
                case 0x015E: m = QChar(0x0218); break;  // Ş as Ș
                case 0x015F: m = QChar(0x0219); break;  // ş as ș
                case 0x0162: m = QChar(0x021A); break;  // Ţ as Ț
                case 0x0163: m = QChar(0x021B); break;  // ţ as ț
                default: break;
                }
            }
            text = mapped;
            break;
        }
    }
    QVarLengthArray<QStringView, 8> words;
    // Runs one place past the end so that the last word is closed like the others. Runs of blanks
    // give no empty words: "Pop  Ana" gives "Pop" and "Ana", sorted to "Ana", "Pop".
    for (qsizetype i = 0, start = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text.at(i).isSpace())
            continue;
        if (i > start)
            words.append(text.sliced(start, i - start));
        start = i + 1;
    }
    std::sort(words.begin(), words.end());
    return words;
}

// The hash of a name's duplicate key, without making the key: every name
// of the phonebook passes here when an import starts.
size_t duplicateHash(const QString& name)
{
    QString mapped;
    size_t h = 0;
    // Hashes the same sorted words that duplicateKey joins, so equal keys have equal hashes. The
    // reverse does not hold, which is why readFirst compares the keys again.
    for (const QStringView w : sortedWords(name, mapped))
        h = qHashMulti(h, w);
    return h;
}

}  // namespace

QString duplicateKey(const QString& name)
{
    // "Pop Ana" and " Ana  Pop" both give "Ana Pop"; a name of blanks alone gives an empty key.
    QString mapped;
    const QVarLengthArray<QStringView, 8> words = sortedWords(name, mapped);
    // One word with no blanks around it is its own key, so nothing needs joining.
    if (words.size() == 1 && words[0].size() == name.size())
        return mapped.isNull() ? name : mapped;
    QString key;
    for (const QStringView w : words) {
        if (!key.isEmpty())
            key += QLatin1Char(' ');
        key += w;
    }
    return key;
}

QString verificanumarimport(const QString& number)
{
    // A leading plus becomes 00 and characters outside the list are dropped: "+40 (721) 123-456"
    // gives "0040721123-456". A plus in any other place, even just after a leading blank, is
    // dropped too.
    QString out;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number.at(i);
        if (c == u'+') {
            if (i == 0)
                out = QStringLiteral("00");
        } else if ((c >= u'0' && c <= u'9') || c == u'#' || c == u'*' || c == u',' || c == u'-' || c == u'P' ||
                   c == u'p') {
            out += c;
        }
    }
    return out;
}

// The keys of the rows by the hash of their name's duplicate key. The
// phonebook's rows lie in one array sorted by hash and their keys in one
// text, so that reading a large phonebook allocates almost nothing per row;
// keys the import adds or moves to another name are held beside.
class NameIndex {
public:
    // A row of the phonebook, its key the text the statement's column holds.
    void load(size_t hash, db::PreparedStatement& rows, int keyColumn)
    {
        // appendText adds to the end of text_, so the key is what lies between the old end and the
        // new one: after "A17", "B204" is held as at 3, length 4.
        const qsizetype at = text_.size();
        rows.appendText(keyColumn, text_);
        rows_.push_back({hash, at, text_.size() - at});
    }
    // After the phonebook's rows, before the first lookup.
    void sort()
    {
        // range searches by halving and finds rows only in an array sorted by hash, so no row may
        // be loaded after this.
        std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.hash < b.hash; });
    }
    // Goes to added_ and not to rows_, whose order would otherwise have to be restored at each
    // insertion.
    void insert(size_t hash, const QString& key) { added_.insert(hash, key); }
    void remove(size_t hash, const QString& key)
    {
        // A key lies in added_ when this import stored it or has already moved it; otherwise it is
        // a loaded row. That row is marked and not erased, so the array keeps its size and order.
        if (added_.remove(hash, key) > 0)
            return;
        for (auto [it, end] = range(hash); it != end; ++it)
            if (it->length >= 0 && QStringView(text_).sliced(it->at, it->length) == key)
                it->length = -1;
    }
    // The keys come in no meaningful order and may include names that merely share the hash;
    // readFirst settles both.
    QStringList keys(size_t hash)
    {
        QStringList out = added_.values(hash);
        for (auto [it, end] = range(hash); it != end; ++it)
            if (it->length >= 0)
                out << text_.sliced(it->at, it->length);
        return out;
    }

private:
    struct Row {
        size_t hash;
        qsizetype at, length;  // length -1: moved to another name
    };
    std::pair<std::vector<Row>::iterator, std::vector<Row>::iterator> range(size_t hash)
    {
        return std::equal_range(rows_.begin(), rows_.end(), Row{hash, 0, 0},
                                [](const Row& a, const Row& b) { return a.hash < b.hash; });
    }

    std::vector<Row> rows_;
    QString text_;
    QMultiHash<size_t, QString> added_;
};

SqlContactTarget::SqlContactTarget(QSqlDatabase db, QString table, std::optional<QString> owner, QString code,
                                   QString sortField, Qt::SortOrder order)
    : db_(std::move(db)),
      table_(std::move(table)),
      owner_(std::move(owner)),
      code_(std::move(code)),
      sortField_(std::move(sortField)),
      order_(order),
      savepoints_(db::SqlDialect::forDriver(db_.driverName()).refusalSpoilsTransaction())
{
    QStringList columns;
    // The key is selected last, so readFirst finds it at position kExchangedColumns, after the
    // values.
    for (int k = 0; k < kExchangedColumns; ++k)
        columns << contactColumn(k);
    columns << QStringLiteral("CNP");
    selected_ = columns.join(QStringLiteral(", "));
}

// Commits a batch still open, so contacts stored before an abandoned run are kept. A failure here
// is reported to nobody; finish is the call that reports it.
SqlContactTarget::~SqlContactTarget() { commit(nullptr); }

// Adds one placeholder when there is an owner, so loadNames binds a value in just that case.
QString SqlContactTarget::ownerClause() const { return owner_ ? QStringLiteral(" WHERE C20 = ?") : QString(); }

QString SqlContactTarget::orderBy() const
{
    const db::SqlDialect dialect = db::SqlDialect::forDriver(db_.driverName());
    const QString direction = order_ == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString();
    if (sortField_.isEmpty() || sortField_ == QLatin1String("CNP"))
        return QStringLiteral(" ORDER BY CNP") + direction;
    // CNP breaks ties in the same direction, which makes the order definite: descending by C4
    // gives C4 DESC, then CNP DESC.
    return QStringLiteral(" ORDER BY %1%2, CNP%2").arg(dialect.collated(sortField_), direction);
}

// Makes the statement on first use and ignores sql afterwards, so one statement pointer must
// always be used with the same text.
bool SqlContactTarget::prepared(std::unique_ptr<db::PreparedStatement>& statement, const QString& sql, QString* error)
{
    if (!statement)
        statement = std::make_unique<db::PreparedStatement>(db_, sql);
    return statement->prepared(error);
}

// Fixes the order of the placeholders: the exchanged values, then C20 the owner and C21 the code.
// insert and update list their columns in this order and bind the key after them, at
// kContactColumns.
void SqlContactTarget::bindContact(db::PreparedStatement& s, const ContactValues& values) const
{
    for (int k = 0; k < kExchangedColumns; ++k)
        s.bind(k, values[size_t(k)]);
    s.bind(20, owner_.value_or(QString()));
    s.bind(21, code_);
}

bool SqlContactTarget::loadNames(QString* error)
{
    db::PreparedStatement rows(db_, QStringLiteral("SELECT C0, CNP FROM %1%2").arg(table_, ownerClause()));
    if (owner_)
        rows.bind(0, *owner_);
    if (!rows.prepared(error) || !rows.run(error))
        return false;
    names_ = std::make_unique<NameIndex>();
    QString name;
    for (bool row = rows.row(); row; row = rows.next()) {
        // appendText adds to what is there, so the name is emptied for each row; resizing keeps
        // its buffer for the next one.
        name.resize(0);
        rows.appendText(0, name);
        names_->load(duplicateHash(name), rows, 1);
    }
    names_->sort();
    return true;
}

// True with found empty means that no row has this name; false means an error. The index is loaded
// at the first lookup, and again after a failed commit has dropped it.
bool SqlContactTarget::findFirst(const QString& name, std::optional<StoredContact>& found, QString* error)
{
    found.reset();
    if (!names_ && !loadNames(error))
        return false;
    const QStringList keys = names_->keys(duplicateHash(name));
    // With no key under the hash, a new name costs no query at all.
    if (keys.isEmpty())
        return true;
    return readFirst(duplicateKey(name), keys, found, error);
}

bool SqlContactTarget::readFirst(const QString& nameKey, const QStringList& keys, std::optional<StoredContact>& found,
                                 QString* error)
{
    std::unique_ptr<db::PreparedStatement> among;
    db::PreparedStatement* s = nullptr;
    // The usual single key uses a statement kept for the whole import. Several keys need one
    // placeholder each ("?, ?, ?" for three), so that statement is made for this call alone.
    if (keys.size() == 1) {
        if (!prepared(byKey_, QStringLiteral("SELECT %1 FROM %2 WHERE CNP = ?").arg(selected_, table_), error))
            return false;
        s = byKey_.get();
    } else {
        // Which of several comes first is the table's order to say.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE CNP IN (%3)%4")
                                .arg(selected_, table_,
                                     QStringList(keys.size(), QStringLiteral("?")).join(QStringLiteral(", ")), orderBy());
        if (!prepared(among, sql, error))
            return false;
        s = among.get();
    }
    for (int i = 0; i < keys.size(); ++i)
        s->bind(i, keys[i]);
    if (!s->run(error))
        return false;
    // The index holds hashes: a row is the name's only when its own name
    // has the same key.
    for (bool row = s->row(); row; row = s->next()) {
        if (duplicateKey(s->text(0)) != nameKey)
            continue;
        StoredContact stored;
        for (int k = 0; k < kExchangedColumns; ++k)
            stored.values[size_t(k)] = s->text(k);
        stored.key = s->text(kExchangedColumns);
        found = std::move(stored);
        break;
    }
    // The loop may have stopped before the last row, so the read is ended explicitly.
    s->done();
    return true;
}

bool SqlContactTarget::statement(const QString& sql, QString* error)
{
    QSqlQuery q(db_);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

// Opens a transaction with the first contact and leaves it open for the next ones; commit closes
// it.
bool SqlContactTarget::write(db::PreparedStatement& s, QString* error)
{
    if (!inBatch_) {
        if (!db_.transaction()) {
            if (error)
                *error = db_.lastError().text();
            return false;
        }
        inBatch_ = true;
        batched_ = 0;
        // The age counts from the batch's first write, not from the start of the import.
        batchAge_.start();
    }
    // Where a refused statement would spoil the whole batch, it runs under a
    // savepoint of its own. SQLite undoes it alone; a savepoint there would
    // also make the search index write its pending rows after every contact.
    if (savepoints_ && !statement(QStringLiteral("SAVEPOINT contact"), error))
        return false;
    if (!s.run(error)) {
        // Undoes the refused contact alone and leaves the earlier ones of the batch in the
        // transaction. The caller gets the error of the refused statement, not one from here.
        if (savepoints_)
            statement(QStringLiteral("ROLLBACK TO SAVEPOINT contact"), nullptr);
        return false;
    }
    if (savepoints_ && !statement(QStringLiteral("RELEASE SAVEPOINT contact"), error))
        return false;
    ++batched_;
    return true;
}

bool SqlContactTarget::commit(QString* error)
{
    if (!inBatch_)
        return true;
    // Cleared before the attempt, so whatever its outcome the next write opens a new transaction.
    inBatch_ = false;
    if (db_.commit())
        return true;
    if (error)
        *error = db_.lastError().text();
    db_.rollback();
    // The names of the lost rows are no longer in the table.
    names_.reset();
    return false;
}

bool SqlContactTarget::batchDue() const
{
    // Checked after a contact and not by a timer, so a batch can grow older than the limit while a
    // contact is being handled.
    return inBatch_ && (batched_ >= kBatchSize || batchAge_.hasExpired(kBatchMilliseconds));
}

bool SqlContactTarget::insert(const ContactValues& values, QString* error)
{
    if (!insert_) {
        QStringList columns;
        for (int k = 0; k < kContactColumns; ++k)
            columns << contactColumn(k);
        columns << QStringLiteral("CNP");
        insert_ = std::make_unique<db::PreparedStatement>(
            db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table_, columns.join(QStringLiteral(", ")),
                          QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    }
    if (!insert_->prepared(error))
        return false;
    // Made for each contact and kept here, because the index needs the same key after the write.
    const QString key = CodRec();
    bindContact(*insert_, values);
    insert_->bind(kContactColumns, key);
    if (!write(*insert_, error))
        return false;
    // Indexed only once the row is written, so a later contact of the same name in this import
    // finds it. Without an index yet, loadNames will read the row from the table, through the same
    // connection.
    if (names_)
        names_->insert(duplicateHash(values[0]), key);
    return true;
}

bool SqlContactTarget::update(const StoredContact& old, const ContactValues& values, QString* error)
{
    if (!update_) {
        QStringList sets;
        for (int k = 0; k < kContactColumns; ++k)
            sets << contactColumn(k) + QStringLiteral(" = ?");
        update_ = std::make_unique<db::PreparedStatement>(
            db_, QStringLiteral("UPDATE %1 SET %2 WHERE CNP = ?").arg(table_, sets.join(QStringLiteral(", "))));
    }
    if (!update_->prepared(error))
        return false;
    bindContact(*update_, values);
    update_->bind(kContactColumns, old.key);
    if (!write(*update_, error))
        return false;
    // A change that keeps the same words, such as "Pop Ana" to "Ana Pop", keeps the hash, and the
    // index needs no change.
    const size_t was = duplicateHash(old.values[0]), is = duplicateHash(values[0]);
    if (names_ && was != is) {
        names_->remove(was, old.key);
        names_->insert(is, old.key);
    }
    return true;
}

void ImportSummary::add(const ImportSummary& other)
{
    added += other.added;
    updated += other.updated;
    nameless += other.nameless;
    kept += other.kept;
    noted += other.noted;
}

// batch_ is the part of summary_ stored since the last commit; both start at zero, and an earlier
// run's SalveazaTot is forgotten.
void ImportPipeline::begin()
{
    answer_ = {};
    summary_ = batch_ = {};
    error_.clear();
}

bool ImportPipeline::commit()
{
    QString error;
    if (target_.commit(&error)) {
        batch_ = {};
        return true;
    }
    // What the lost batch stored is not in the phonebook.
    summary_.added -= batch_.added;
    summary_.updated -= batch_.updated;
    // run appends to both lists alike, so the lost batch's notes are the tail of the summary's: 12
    // noted with 5 in the batch leaves 7. The nameless and kept counts stay, as those contacts
    // wrote nothing.
    summary_.noted.resize(summary_.noted.size() - batch_.noted.size());
    batch_ = {};
    error_ = error;
    return false;
}

bool ImportPipeline::finish() { return commit(); }

bool ImportPipeline::run(ContactValues incoming, const CarriedColumns& carried, const ValueNotes& notes)
{
    // Only the answers for one contact are cleared; SalveazaTot carries over and saves later
    // matches without asking.
    answer_.SalveazaContact = false;
    answer_.RenuntaContact = false;
    ValueNotes noted = notes;
    cutToColumns(incoming, &noted);

    std::optional<StoredContact> stored;
    if (!target_.findFirst(incoming[0], stored, &error_))
        return false;
    bool save = true;
    if (stored) {
        // Done before the question, so the dialog gets the stored values of columns the source
        // cannot carry. An empty value in a carried column stays empty and overwrites the stored
        // one.
        for (int k = 0; k < kExchangedColumns; ++k)
            if (!carried[size_t(k)] && incoming[size_t(k)].isEmpty())
                incoming[size_t(k)] = stored->values[size_t(k)];
        if (!answer_.SalveazaTot) {
            // Nobody waits on a batch while the dialog asks.
            if (!commit())
                return false;
            answer_ = {};
            incoming = resolver_.ask(incoming, stored->values, answer_);
            // The dialog may hand back longer texts than it was given, so they are cut again
            // before they are stored.
            cutToColumns(incoming, &noted);
        }
        save = answer_.SalveazaContact || answer_.SalveazaTot;
    }
    ImportSummary done;
    if (!save) {
        ++done.kept;
    } else if (trimmedControls(incoming[0]).isEmpty()) {
        // The name can also have been emptied in the dialog: a contact that had a match then
        // counts as kept, one without a match as nameless.
        ++(stored ? done.kept : done.nameless);
    } else {
        const bool ok = stored ? target_.update(*stored, incoming, &error_) : target_.insert(incoming, &error_);
        if (!ok)
            return false;
        ++(stored ? done.updated : done.added);
        if (!noted.isEmpty())
            done.noted.push_back({incoming[0], noted});
    }
    // Both counts take this contact before the commit below, because a failed commit subtracts
    // batch_ from summary_ and this contact is lost with the rest.
    summary_.add(done);
    batch_.added += done.added;
    batch_.updated += done.updated;
    batch_.noted += done.noted;
    answer_.SalveazaContact = false;
    // False here means the batch holding this contact could not be committed, even though its own
    // write succeeded.
    return !target_.batchDue() || commit();
}

}  // namespace vandrel::desktop::exchange
