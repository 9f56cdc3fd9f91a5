/*
 * Keeps a directory of vCard files as a folder of contacts with named properties. open() reads the
 * first card of each .vcf file into an item; callers then get items by number or add new ones,
 * read and set their properties, and save each item by itself. An item holds its card as a list of
 * lines plus an index from property to line, so a save replaces the lines of what was changed and
 * writes the others back as they were read. Nothing set or added reaches the disk before that
 * item's save().
 */
#include "contacts_folder.h"

#include "column_slots.h"
#include "csv_contacts.h"
#include "text_codec.h"
#include "vcard_contacts.h"
#include "vcard_line.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

namespace vandrel::desktop::exchange {

// The number is the exchanged column the property stands for; columns 13, 14, 16, 18 and 19 have
// no property here. Lookups use the lower-case name, so the mixed spelling does no harm. save()
// goes through the table in this order, which is also the order of lines new to a card. A further
// property needs a head in newLineHead() and a branch in index() as well, or it is written without
// a name and not read back.
const std::array<FolderProperty, 15> kFolderProperties = {{
    {"FullName", 0},
    {"CompanyName", 1},
    {"Department", 2},
    {"Jobtitle", 3},
    {"Email1Address", 4},
    {"BusinessTelephoneNumber", 5},
    {"mobiletelephonenumber", 6},
    {"Email2Address", 7},
    {"Business2TelephoneNumber", 8},
    {"ISDNNumber", 9},
    {"BusinessFaxNumber", 10},
    {"Email3Address", 11},
    {"HomeTelephoneNumber", 12},
    {"Home2TelephoneNumber", 15},
    {"HomeFaxNumber", 17},
}};

namespace {

// The key of the N line among the properties' lines.
constexpr const char* kNameLine = "n";

// The line a property stands on in a card of ours.
QString newLineHead(const QString& property)
{
    // Keys are in lower case, as in VdirItem. The types decide where a value lands when the card
    // is read again: the third e-mail goes out as HOME because index() puts a home address in the
    // third place, and the first two as WORK for the same reason. Company and department are
    // absent since save() writes them together as ORG.
    static const QHash<QString, QString> heads = {
        {"fullname", "FN"},
        {"jobtitle", "TITLE"},
        {"email1address", "EMAIL;TYPE=INTERNET,WORK"},
        {"email2address", "EMAIL;TYPE=INTERNET,WORK"},
        {"email3address", "EMAIL;TYPE=INTERNET,HOME"},
        {"businesstelephonenumber", "TEL;TYPE=WORK,VOICE"},
        {"business2telephonenumber", "TEL;TYPE=WORK,VOICE"},
        {"mobiletelephonenumber", "TEL;TYPE=CELL"},
        {"isdnnumber", "TEL;TYPE=ISDN"},
        {"businessfaxnumber", "TEL;TYPE=WORK,FAX"},
        {"hometelephonenumber", "TEL;TYPE=HOME,VOICE"},
        {"home2telephonenumber", "TEL;TYPE=HOME,VOICE"},
        {"homefaxnumber", "TEL;TYPE=HOME,FAX"},
        {"organizationalidnumber", "X-VANDREL-ID"},
    };
    // A name not listed gives an empty head.
    return heads.value(property);
}

// The head of a line as read, without the encoding and character set of
// its old value: the new value goes out as plain UTF-8.
QString keptHead(const QByteArray& logical)
{
    // Parameters end at the first colon; a line without one is taken whole.
    const qsizetype colon = logical.indexOf(':');
    const QList<QByteArray> parts = (colon < 0 ? logical : logical.left(colon)).split(';');
    QStringList kept;
    for (const QByteArray& p : parts) {
        const QByteArray u = p.trimmed().toUpper();
        // Both the named form and the bare old one (";QUOTED-PRINTABLE") go. For example
        // "item1.TEL;CELL;CHARSET=ISO-8859-2;ENCODING=QUOTED-PRINTABLE:=30" keeps
        // "item1.TEL;CELL". Left in place, they would have readers decode the new plain value a
        // second time.
        if (u.startsWith("ENCODING=") || u.startsWith("CHARSET=") || u == "QUOTED-PRINTABLE" || u == "BASE64")
            continue;
        kept << QString::fromUtf8(p);
    }
    return kept.join(QLatin1Char(';'));
}

}  // namespace

// One card file as a contact. The lines are the card itself, while the values are a copy read from
// them by index(); a set value lives only in that copy, marked as changed, until save() turns it
// into a line.
class VdirItem : public ContactItem {
public:
    VdirItem(QString path, QVector<VCardLine> lines) : path_(std::move(path)), lines_(std::move(lines)) { index(); }

    // A file's first card; false when it holds none.
    static std::unique_ptr<VdirItem> load(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        // The whole file is brought to UTF-8 before it is split, because index() parses with UTF-8
        // as the default character set. A file in another encoding is therefore UTF-8 throughout
        // after its first save.
        QByteArray bytes = file.readAll();
        if (detectEncoding(bytes) != TextEncoding::Utf8)
            bytes = decodeText(bytes).toUtf8();
        auto item = std::make_unique<VdirItem>(path, vcardLines(bytes));
        // Without a BEGIN line there is no card, and the caller gets null just as for a file that
        // cannot be opened.
        return item->begin_ >= 0 ? std::move(item) : nullptr;
    }

    static std::unique_ptr<VdirItem> fresh(const QString& folder)
    {
        // The random identifier is both the UID and the file name, so two contacts of the same
        // name do not share a file.
        const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QVector<VCardLine> lines;
        for (const char* l : {"BEGIN:VCARD", "VERSION:3.0"})
            lines.push_back({{l}, l});
        const QByteArray uidLine = "UID:" + uid.toUtf8();
        lines.push_back({{uidLine}, uidLine});
        // The empty FN line gives index() a place for the full name, so a later name is written
        // here rather than before the end. The N line is missing on purpose: the first save adds
        // it.
        lines.push_back({{"FN:"}, "FN:"});
        lines.push_back({{"END:VCARD"}, "END:VCARD"});
        return std::make_unique<VdirItem>(folder + QLatin1Char('/') + uid + QStringLiteral(".vcf"), lines);
    }

    // The name may come in any case. A value set but not yet saved is returned too, and a property
    // the card lacks gives an empty string.
    QString property(const QString& name) const override { return values_.value(name.toLower()); }
    QStringList refused() const override { return refused_; }

    void setProperty(const QString& name, const QString& value) override
    {
        const QString key = name.toLower();
        // An equal value changes nothing, so its line keeps its old encoding and folding. Setting
        // an empty value on a property without a line is no change either.
        if (values_.value(key) == value && (lineOf_.contains(key) || value.isEmpty()))
            return;
        values_.insert(key, value);
        changed_.insert(key);
    }

    bool save(QString* error) override
    {
        Edits edits;
        QStringList order;
        for (const FolderProperty& p : kFolderProperties)
            order << QString::fromLatin1(p.name).toLower();
        order << QString::fromLatin1(kKeyProperty).toLower();
        for (const QString& key : std::as_const(order)) {
            // Company and department share one ORG line; written one by one, the second would
            // overwrite the first. They are put together after the loop.
            if (!changed_.contains(key) || key == QLatin1String("companyname") || key == QLatin1String("department"))
                continue;
            const QString value = values_.value(key);
            // A 3.0 card must have its FN line, even an empty one.
            replace(edits, key, newLineHead(key), escapeValue(value, true),
                    value.isEmpty() && key != QLatin1String("fullname"));
        }
        if (changed_.contains(QStringLiteral("companyname")) || changed_.contains(QStringLiteral("department"))) {
            // Both parts are written even if only one was changed, the other coming from the
            // values held. A department alone, say Sales, gives "ORG:;Sales"; the line goes only
            // when both are empty, which leaves just the semicolon.
            const QString org = escapeValue(values_.value(QStringLiteral("companyname")), true) + QLatin1Char(';') +
                                escapeValue(values_.value(QStringLiteral("department")), true);
            replace(edits, QStringLiteral("companyname"), QStringLiteral("ORG"), org, org == QLatin1String(";"));
        }
        // A 3.0 card must have its N line; a renamed one gets its new name's.
        if (changed_.contains(QStringLiteral("fullname")) || !lineOf_.contains(QLatin1String(kNameLine))) {
            // N has five components: the name's three parts fill the first three, and the closing
            // ";;" leaves the last two empty.
            const NameParts name = splitName(values_.value(QStringLiteral("fullname")));
            const QString n = escapeValue(name.first, true) + QLatin1Char(';') + escapeValue(name.second, true) +
                              QLatin1Char(';') + escapeValue(name.rest, true) + QStringLiteral(";;");
            replace(edits, QLatin1String(kNameLine), QStringLiteral("N"), n, false);
        }
        QVector<VCardLine> lines;
        QByteArray bytes;
        // Edits name lines by their place in the card as read, so the new list is built beside the
        // old one and no place shifts meanwhile. Added lines go in just before END; any lines
        // after the card are kept.
        for (int k = 0; k < lines_.size(); ++k) {
            if (k == end_)
                lines << edits.added;
            if (!edits.dropped.contains(k))
                lines << edits.rewritten.value(k, lines_[k]);
        }
        // The physical lines are written, not the logical ones, so an untouched line keeps its
        // folding. Every line ends in CRLF, whatever the file had.
        for (const VCardLine& l : std::as_const(lines))
            for (const QByteArray& raw : l.raw)
                bytes += raw + "\r\n";
        // A card not written keeps what was set, for the next save.
        if (!writeFileWhole(path_, bytes, error))
            return false;
        lines_ = std::move(lines);
        // Cleared before index(), which would otherwise lay the set values over those it reads
        // back. Indexing anew is needed because added and dropped lines have moved the places.
        changed_.clear();
        index();
        return true;
    }

private:
    // What a save does to the card's lines, each named by its place in the
    // card as read: rewritten or dropped; and the new lines, which go before
    // its end.
    struct Edits {
        QHash<int, VCardLine> rewritten;
        QSet<int> dropped;
        QVector<VCardLine> added;
    };

    // Writes a property's line anew: in place when the card has one (its
    // group and parameters kept), else before the card's end. An empty value
    // has no line: address books would list an empty entry. (A second
    // e-mail or telephone of a kind without a first then reads back as the
    // first.)
    void replace(Edits& edits, const QString& key, const QString& head, const QString& value, bool empty) const
    {
        // For a department the caller passes the company's key, as index() records the same ORG
        // line for both.
        const int at = lineOf_.value(key, -1);
        if (empty) {
            if (at >= 0)
                edits.dropped.insert(at);
            return;
        }
        VCardLine line;
        const QString fullHead = at >= 0 ? keptHead(lines_[at].logical) : head;
        const QString text = fullHead + QLatin1Char(':') + value;
        line.logical = text.toUtf8();
        // The line holds the value twice: folded for the file, and whole for index(), which parses
        // the logical form after the save.
        for (const QString& physical : foldedLines(fullHead, value, true, false))
            line.raw << physical.toUtf8();
        if (at >= 0) {
            edits.rewritten.insert(at, line);
            return;
        }
        edits.added << line;
    }

    // Finds the first card and the lines its properties stand on.
    void index()
    {
        // The index is built from nothing each time, since it runs both on a new item and after a
        // save.
        begin_ = end_ = -1;
        lineOf_.clear();
        QHash<QString, QString> values;
        int work = 0, home = 0;
        bool mobile = false;
        struct Email {
            ValueKind kind;
            int line;
            QString value;
        };
        std::vector<Email> emails;
        QSet<int> refusedLines;
        for (int k = 0; k < lines_.size(); ++k) {
            VCardProperty p;
            if (!parseProperty(lines_[k].logical, "UTF-8", p))
                continue;
            if (p.refused)
                refusedLines.insert(k);
            const QString upperValue = p.value.trimmed().toUpper();
            if (p.name == QLatin1String("BEGIN") && upperValue == QLatin1String("VCARD")) {
                // A second BEGIN before any END stops the reading, so that the next card's values
                // are not taken for this contact's.
                if (begin_ >= 0)
                    break;
                begin_ = k;
                continue;
            }
            if (begin_ < 0)
                continue;
            if (p.name == QLatin1String("END") && upperValue == QLatin1String("VCARD")) {
                end_ = k;
                break;
            }
            const QString value = unescapeValue(p.value);
            // The first line of a property wins. A later one gets no entry, so it stays in the
            // card but is neither shown nor changed.
            auto take = [&](const char* key, const QString& v) {
                const QString name = QLatin1String(key);
                if (lineOf_.contains(name))
                    return;
                lineOf_.insert(name, k);
                values.insert(name, v);
            };
            if (p.name == QLatin1String("N")) {
                if (!lineOf_.contains(QLatin1String(kNameLine)))
                    lineOf_.insert(QLatin1String(kNameLine), k);
            } else if (p.name == QLatin1String("FN")) {
                take("fullname", value);
            } else if (p.name == QLatin1String("ORG")) {
                const QStringList c = valueComponents(p.value);
                take("companyname", c.value(0));
                // Everything after the first component is the department: "ORG:Acme;Sales;North"
                // gives the company Acme and the department "Sales;North".
                take("department", c.mid(1).join(QLatin1Char(';')));
            } else if (p.name == QLatin1String("TITLE")) {
                take("jobtitle", value);
            } else if (p.name == QLatin1String("X-VANDREL-ID")) {
                take("organizationalidnumber", value);
            } else if (p.name == QLatin1String("EMAIL")) {
                // E-mails are only collected here, because the place of one without a type depends
                // on the typed ones that may follow it.
                emails.push_back({emailKind(p.types), k, value});
            } else if (p.name == QLatin1String("TEL")) {
                switch (telKind(p.types)) {
                case ValueKind::WorkPhone:
                case ValueKind::OtherPhone:
                    // Work numbers and those of other kinds share two places in the order of the
                    // card. With a work, an other and a work number, the first two become the
                    // business numbers, and the third stays in the file only.
                    if (work < 2)
                        take(work++ == 0 ? "businesstelephonenumber" : "business2telephonenumber", value);
                    break;
                case ValueKind::HomePhone:
                    if (home < 2)
                        take(home++ == 0 ? "hometelephonenumber" : "home2telephonenumber", value);
                    break;
                case ValueKind::Mobile:
                    if (!mobile)
                        take("mobiletelephonenumber", value);
                    mobile = true;
                    break;
                case ValueKind::Isdn: take("isdnnumber", value); break;
                case ValueKind::WorkFax: take("businessfaxnumber", value); break;
                case ValueKind::HomeFax: take("homefaxnumber", value); break;
                default: break;
                }
            }
        }
        // E-mails by their types: the two company ones, the private one,
        // then those of no type in the places left.
        const char* const keys[] = {"email1address", "email2address", "email3address"};
        bool used[3] = {false, false, false};
        // The first pass places work and home addresses, the second the rest. Given an untyped a,
        // a home b and a work c, b takes the third place and c the first, then a gets the second.
        // An address that finds its places used, such as a third work one, is kept as a line
        // without a property.
        for (int pass = 0; pass < 2; ++pass)
            for (const Email& e : emails) {
                if ((e.kind == ValueKind::OtherEmail) != (pass == 1))
                    continue;
                const std::vector<int> places = e.kind == ValueKind::WorkEmail   ? std::vector<int>{0, 1}
                                                : e.kind == ValueKind::HomeEmail ? std::vector<int>{2}
                                                                                 : std::vector<int>{0, 1, 2};
                for (int place : places)
                    if (!used[place]) {
                        used[place] = true;
                        const QString name = QLatin1String(keys[place]);
                        lineOf_.insert(name, e.line);
                        values.insert(name, e.value);
                        break;
                    }
            }
        if (begin_ >= 0 && end_ < 0) {
            // A card without its end: one is added when the card is saved.
            lines_.push_back({{"END:VCARD"}, "END:VCARD"});
            end_ = int(lines_.size()) - 1;
        }
        // A refused ORG line is the company's alone.
        refused_.clear();
        // The names listed are lower-case keys, in no fixed order because they come from a hash. N
        // is left out as it is no property callers can ask for.
        for (auto it = lineOf_.cbegin(); it != lineOf_.cend(); ++it)
            if (refusedLines.contains(it.value()) && it.key() != QLatin1String(kNameLine) &&
                it.key() != QLatin1String("department"))
                refused_ << it.key();
        // Values set but not saved yet stay as set.
        for (const QString& key : std::as_const(changed_))
            values.insert(key, values_.value(key));
        values_ = std::move(values);
    }

    QString path_;
    // The whole file, lines after the first card included; the places in begin_, end_ and lineOf_
    // count into this list and hold only until it changes.
    QVector<VCardLine> lines_;
    int begin_ = -1, end_ = -1;
    QHash<QString, int> lineOf_;
    QHash<QString, QString> values_;
    // The keys whose values differ from the card's lines; emptied only by a save that succeeded.
    QSet<QString> changed_;
    QStringList refused_;
};

QString VdirContactsFolder::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/contacts");
}

VdirContactsFolder::VdirContactsFolder(QString path) : path_(std::move(path)) {}
VdirContactsFolder::~VdirContactsFolder() = default;

bool VdirContactsFolder::open(QString* error)
{
    // Emptied before anything can fail, so a failed open leaves no items of an earlier one.
    // Pointers got from Item() or Add() before this call must not be used after it.
    items_.clear();
    passedOver_.clear();
    QDir dir(path_);
    // Makes the folder, with its parents, when it does not exist yet; a first use then finds an
    // empty folder instead of an error.
    if (!dir.mkpath(QStringLiteral("."))) {
        if (error)
            *error = QStringLiteral("%1: the folder cannot be made").arg(path_);
        return false;
    }
    // Sorted by name, so an unchanged folder gives its contacts the same numbers each time.
    const QStringList names = dir.entryList({QStringLiteral("*.vcf"), QStringLiteral("*.VCF")}, QDir::Files,
                                            QDir::Name);
    for (const QString& name : names) {
        if (auto item = VdirItem::load(dir.filePath(name)))
            items_.push_back(std::move(item));
        else
            passedOver_ << name;
    }
    return true;
}

ContactItem* VdirContactsFolder::Item(int i)
{
    // Numbers start at 1: with three items, 1 to 3 are valid, and 0 or 4 gives null. The folder
    // keeps ownership of the item.
    return i >= 1 && i <= int(items_.size()) ? items_[size_t(i - 1)].get() : nullptr;
}

ContactItem* VdirContactsFolder::Add()
{
    // The new item gets the last number at once, but its file appears only when it is saved.
    items_.push_back(VdirItem::fresh(path_));
    return items_.back().get();
}

}  // namespace vandrel::desktop::exchange
