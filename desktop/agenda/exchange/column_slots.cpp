/*
 * Sorts phones and e-mails given by kind into the phonebook's numbered columns. The label and type
 * functions turn a source's words into a ValueKind, add() collects the values in the order they
 * come, and fill() hands out the columns in one pass at the end. It has to wait for the whole
 * contact, because a later value of a narrower kind may need a column that an earlier one could
 * also use.
 */
#include "column_slots.h"

#include <algorithm>
#include <array>
#include <span>

namespace vandrel::desktop::exchange {

namespace {

// The order in each list is the order of filling. Kinds of the same rank share no column; those of
// different ranks may: 9 serves both ISDN and a mobile, 5 both a work phone and an unnamed one. A
// change here must keep that, or the ranks no longer settle who goes first. The arrays are static,
// so the span outlives the call.
std::span<const int> columnsOf(ValueKind kind)
{
    static constexpr int work[] = {5, 8}, home[] = {12, 15}, mobile[] = {6, 9, 13, 16}, workFax[] = {10},
                         homeFax[] = {17}, isdn[] = {9}, car[] = {13}, callback[] = {16}, other[] = {5, 8, 12, 15},
                         workEmail[] = {4, 7}, homeEmail[] = {11, 14}, otherEmail[] = {4, 7, 11, 14};
    switch (kind) {
    case ValueKind::WorkPhone: return work;
    case ValueKind::HomePhone: return home;
    case ValueKind::Mobile: return mobile;
    case ValueKind::WorkFax: return workFax;
    case ValueKind::HomeFax: return homeFax;
    case ValueKind::Isdn: return isdn;
    case ValueKind::Car: return car;
    case ValueKind::Callback: return callback;
    case ValueKind::OtherPhone: return other;
    case ValueKind::WorkEmail: return workEmail;
    case ValueKind::HomeEmail: return homeEmail;
    case ValueKind::OtherEmail: return otherEmail;
    }
    return {};
}

// Kinds of one column, then the named kinds, then the unnamed.
int rank(ValueKind kind)
{
    switch (kind) {
    case ValueKind::OtherPhone:
    case ValueKind::OtherEmail: return 2;
    case ValueKind::WorkPhone:
    case ValueKind::HomePhone:
    case ValueKind::Mobile:
    case ValueKind::WorkEmail:
    case ValueKind::HomeEmail: return 1;
    default: return 0;
    }
}

QString labelWords(const QString& label)
{
    // Repeated stars go too: "* * Home" becomes "home".
    QString l = label.trimmed();
    while (l.startsWith(QLatin1Char('*')))
        l = l.mid(1).trimmed();
    return l.toLower();
}

}  // namespace

void ColumnSlots::add(ValueKind kind, const QString& value, bool preferred)
{
    entries_.push_back({kind, value, preferred});
}

void ColumnSlots::fill(ContactValues& values, ValueNotes* notes) const
{
    QVector<int> order(entries_.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort is stable, so values equal in rank and preference keep the order they were added
    // in. Mobile A, ISDN B, Mobile C sorts to B, A, C: B takes 9, A takes 6, and C finds 9 taken
    // and goes to 13.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        if (rank(x.kind) != rank(y.kind))
            return rank(x.kind) < rank(y.kind);
        return x.preferred && !y.preferred;
    });
    // Only columns given out in this call count as taken; what values held before is overwritten.
    std::array<bool, kExchangedColumns> taken{};
    for (int i : order) {
        const Entry& e = entries_[i];
        const std::span<const int> columns = columnsOf(e.kind);
        const auto free = std::find_if(columns.begin(), columns.end(), [&](int c) { return !taken[size_t(c)]; });
        if (free == columns.end()) {
            // The note names the first column of the kind, as the value has none of its own.
            if (notes && !e.value.isEmpty())
                *notes << ValueNote{ValueIssue::NoRoom, columns.front()};
            continue;
        }
        taken[size_t(*free)] = true;
        values[size_t(*free)] = e.value;
    }
}

ValueKind telKind(const QSet<QString>& t)
{
    // The order of the tests decides when several types are given: HOME with FAX is a home fax,
    // HOME with CELL a mobile. A fax without HOME counts as a work fax.
    const bool home = t.contains(QStringLiteral("HOME"));
    if (t.contains(QStringLiteral("FAX")))
        return home ? ValueKind::HomeFax : ValueKind::WorkFax;
    if (t.contains(QStringLiteral("ISDN")))
        return ValueKind::Isdn;
    if (t.contains(QStringLiteral("CAR")))
        return ValueKind::Car;
    if (t.contains(QStringLiteral("CALLBACK")))
        return ValueKind::Callback;
    if (t.contains(QStringLiteral("CELL")))
        return ValueKind::Mobile;
    if (home)
        return ValueKind::HomePhone;
    if (t.contains(QStringLiteral("WORK")))
        return ValueKind::WorkPhone;
    return ValueKind::OtherPhone;
}

ValueKind emailKind(const QSet<QString>& t)
{
    // WORK wins over HOME when both are given.
    if (t.contains(QStringLiteral("WORK")))
        return ValueKind::WorkEmail;
    if (t.contains(QStringLiteral("HOME")))
        return ValueKind::HomeEmail;
    return ValueKind::OtherEmail;
}

ValueKind phoneLabelKind(const QString& label)
{
    // Tested from the narrowest word to the widest, by what the label contains: "* Work Fax" is a
    // work fax and "Home Mobile" a mobile.
    const QString l = labelWords(label);
    const bool home = l.contains(QLatin1String("home"));
    if (l.contains(QLatin1String("fax")))
        return home ? ValueKind::HomeFax : ValueKind::WorkFax;
    if (l.contains(QLatin1String("mobile")) || l.contains(QLatin1String("cell")))
        return ValueKind::Mobile;
    if (home)
        return ValueKind::HomePhone;
    if (l.contains(QLatin1String("work")) || l.contains(QLatin1String("business")))
        return ValueKind::WorkPhone;
    return ValueKind::OtherPhone;
}

ValueKind emailLabelKind(const QString& label)
{
    const QString l = labelWords(label);
    if (l.contains(QLatin1String("work")) || l.contains(QLatin1String("business")))
        return ValueKind::WorkEmail;
    if (l.contains(QLatin1String("home")))
        return ValueKind::HomeEmail;
    return ValueKind::OtherEmail;
}

bool preferredLabel(const QString& label) { return label.trimmed().startsWith(QLatin1Char('*')); }

}  // namespace vandrel::desktop::exchange
