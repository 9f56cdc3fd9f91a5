/*
 * Describes how each field of an editor form looks and computes where its title, control and
 * button go. The description lies in parallel string lists in which one index stands for one
 * field. setFields() names the entries and InitFields() fills in defaults; setField() then selects
 * an entry and copies it into the Cf_ values, and the setters change both the copy and the lists.
 * layoutFields() reads just the lists, so it sees whatever the setters stored.
 */
#include "field_descriptions.h"

#include <QSize>

namespace vandrel::desktop {

namespace {

using Kind = EditorField::Kind;

// isTrue and isFalse are not opposites: for a missing entry or any other text both return false.
bool isTrue(const QStringList& list, int i) { return i >= 0 && i < list.size() && list[i] == QLatin1String("true"); }
bool isFalse(const QStringList& list, int i) { return i >= 0 && i < list.size() && list[i] == QLatin1String("false"); }
// Missing entries and text that is no number count as 0.
int number(const QStringList& list, int i) { return i >= 0 && i < list.size() ? list[i].toInt() : 0; }

bool hasButtonByDefault(Kind k)
{
    return k == Kind::Blob || k == Kind::Graphic || k == Kind::Memo || k == Kind::FormattedMemo;
}

// The width and height that a kind of control takes (wb: the button's width).
QSize sizeOf(TTypeEdit type, int displayWidth, int wb, int h, int v)
{
    switch (type) {
    case TTypeEdit::ft_Edit:
    case TTypeEdit::ft_ComboBox:
    case TTypeEdit::ft_Boolean:
    case TTypeEdit::ft_Text:
        // Six pixels per character, cut down when the control, a gap of 5 and the button would not
        // fit in h. With displayWidth 30 and a button of 40 the width is 180 if h is 400, but 200
        // - 40 - 5 = 155 if h is 200.
        return {h < displayWidth * 6 + wb + 5 ? h - wb - 5 : displayWidth * 6, 21};
    case TTypeEdit::ft_Memo:
    // The 18 taken from v is the space layoutFields() uses above a control: 13 for the title and 5
    // for the gap.
    case TTypeEdit::ft_RichText: return {h < wb + 101 ? h - wb - 5 : 185, v > 202 ? 96 : v - 18};
    case TTypeEdit::ft_Graphic: return {h < wb + 110 ? h - wb - 5 : 105, v > 122 ? 105 : v - 18};
    case TTypeEdit::ft_RadioGroup: return {h < wb + 110 ? h - wb - 5 : 185, v > 202 ? 105 : v - 18};
    case TTypeEdit::ft_ListBox: return {h < wb + 117 ? h - wb - 5 : 121, v > 138 ? 112 : v - 18};
    }
    // A value outside the enumeration gives an invalid size of -1 by -1.
    return {};
}

}  // namespace

std::vector<FieldEvent> buttonEvents(Kind kind)
{
    switch (kind) {
    case Kind::Memo: return {FieldEvent::OnMemo};
    case Kind::FormattedMemo: return {FieldEvent::OnRichText};
    case Kind::Date: return {FieldEvent::OnDate};
    case Kind::Time: return {FieldEvent::OnTime};
    // One button can stand for two events, first the date and then the time.
    case Kind::DateTime: return {FieldEvent::OnDate, FieldEvent::OnTime};
    case Kind::Blob:
    case Kind::Graphic: return {FieldEvent::OnGraphic};
    case Kind::Text:
    case Kind::Number:
    case Kind::Boolean: return {FieldEvent::OnEdit};
    }
    return {};
}

// Cuts at the first "buton", matching case: "emailbuton" gives "email". A name without it is
// returned whole.
QString fieldOfButton(const QString& buttonName)
{
    const qsizetype at = buttonName.indexOf(QLatin1String("buton"));
    return at < 0 ? buttonName : buttonName.left(at);
}

// Copies the fields and discards all earlier settings. The selected name survives only if it still
// matches one of the new fields.
void FieldDescriptions::setFields(const std::vector<EditorField>& fields)
{
    fields_ = fields;
    for (QStringList* l : {&ButonVizibil, &CampParola, &CampVizibil, &Campuri, &LungimeButon, &NumaiCitire, &ListaFixa,
                           &NumeButon, &TipCamp, &XCamp, &YCamp, &TitluCamp, &ItemsCamp})
        l->clear();
    Cf_Items.clear();
    for (const EditorField& f : fields_) {
        // Only A to Z change, as the names are compared.
        QString lower = f.name;
        // Adding 32 turns "A" (65) into "a" (97); an accented capital stays as it is.
        for (QChar& c : lower) {
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(c.unicode() + 32);
        }
        Campuri << lower;
    }
    InitFields();
    if (entry() < 0)
        Field.clear();
}

// Restores the defaults and so loses what the setters stored. Campuri is left alone because
// setFields() fills it. Each pass must append exactly one entry to every list, or the shared index
// breaks. Apart from Cf_Items, the Cf_ values keep their old contents until setField() is called
// again.
void FieldDescriptions::InitFields()
{
    for (QStringList* l : {&ButonVizibil, &CampParola, &CampVizibil, &LungimeButon, &NumaiCitire, &ListaFixa,
                           &NumeButon, &TipCamp, &XCamp, &YCamp, &TitluCamp, &ItemsCamp})
        l->clear();
    Cf_Items.clear();
    const int h = MaxFieldHor;
    const int v = MaxFieldVer;
    const int lb = 40;
    for (const EditorField& f : fields_) {
        // Kinds that are edited through a button start with the button shown and the control
        // hidden, the others the reverse. An invisible field starts with neither.
        const bool button = hasButtonByDefault(f.kind);
        CampVizibil << flag(f.visible && !button);
        ButonVizibil << flag(f.visible && button);
        CampParola << flag(false);
        ListaFixa << flag(false);
        TitluCamp << f.displayLabel;
        // Text without "@@" holds no item, so items() returns an empty list for it.
        ItemsCamp << QStringLiteral(" ");
        NumeButon << (button ? QStringLiteral("Memo") : QStringLiteral("Edit"));
        LungimeButon << QString::number(lb);
        NumaiCitire << flag(f.readOnly);
        TTypeEdit type = TTypeEdit::ft_Edit;
        // Kinds without a case of their own below, such as numbers and dates, keep this one-line
        // size, and so does Boolean.
        QSize size = sizeOf(TTypeEdit::ft_Edit, f.displayWidth, lb, h, v);
        switch (f.kind) {
        case Kind::Boolean: type = TTypeEdit::ft_Boolean; break;
        case Kind::Blob:
        case Kind::Graphic:
            type = TTypeEdit::ft_Graphic;
            size = sizeOf(type, f.displayWidth, lb, h, v);
            break;
        case Kind::Memo:
        case Kind::FormattedMemo:
            type = f.kind == Kind::Memo ? TTypeEdit::ft_Memo : TTypeEdit::ft_RichText;
            // These defaults test the height limit for the width and the
            // width limit for the height.
            size = {v > 202 ? 185 : v - 18, h < lb + 101 ? h - lb - 5 : 96};
            break;
        default: break;
        }
        TipCamp << QString::number(int(type));
        XCamp << QString::number(size.width());
        YCamp << QString::number(size.height());
    }
}

// Ignores case and returns the first match, so a later field with the same name cannot be reached.
int FieldDescriptions::indexOf(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < Campuri.size(); ++i) {
        if (Campuri[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void FieldDescriptions::setField(const QString& name)
{
    Field = name;
    const int i = entry();
    // An empty or unknown name selects no entry. The setters then change just the Cf_ values.
    if (i < 0) {
        Cf_NameButton = QStringLiteral("Edit");
        Cf_PasswordField = false;
        Cf_ReadOnly = false;
        Cf_VisibleButton = true;
        Cf_VisibleField = true;
        Cf_WidthButton = 40;
        Cf_WidthField = 0;
        Cf_HeightField = 0;
        Cf_TypeEdit = TTypeEdit::ft_Edit;
        Cf_Items.clear();
        return;
    }
    Cf_NameButton = NumeButon.value(i);
    Cf_PasswordField = isTrue(CampParola, i);
    Cf_ReadOnly = isTrue(NumaiCitire, i);
    Cf_FixList = isTrue(ListaFixa, i);
    Cf_VisibleButton = isTrue(ButonVizibil, i);
    Cf_VisibleField = isTrue(CampVizibil, i);
    Cf_WidthButton = number(LungimeButon, i);
    // Clamped before the cast so that odd text still yields a type in range: "12" becomes 8 and
    // "abc" becomes 0.
    Cf_TypeEdit = TTypeEdit(qBound(0, number(TipCamp, i), 8));
    Cf_HeightField = number(YCamp, i);
    Cf_WidthField = number(XCamp, i);
    Cf_TitleField = TitluCamp.value(i);
    Cf_Items = items(i);
}

QStringList FieldDescriptions::items(int i) const
{
    // "a@@b@@" splits into "a", "b" and an empty piece, which is dropped. Splitting an empty text
    // also yields one piece, so removeLast() has something to remove.
    QStringList pieces = ItemsCamp.value(i).split(QStringLiteral("@@"));
    // Text after the last "@@" is no item.
    pieces.removeLast();
    return pieces;
}

// Each item is ended, not separated, by "@@", as items() expects. An item that contains "@@"
// itself would be read back as two.
void FieldDescriptions::setItems(const QStringList& items)
{
    Cf_Items = items;
    if (const int i = entry(); i >= 0) {
        QString joined;
        for (const QString& item : items)
            joined += item + QStringLiteral("@@");
        ItemsCamp[i] = joined;
    }
}

// As in the other setters, the Cf_ value changes even when no entry is selected; the list changes
// only for a selected one.
void FieldDescriptions::setNameButton(const QString& caption)
{
    Cf_NameButton = caption;
    if (const int i = entry(); i >= 0)
        NumeButon[i] = caption;
}

void FieldDescriptions::setPasswordField(bool on)
{
    Cf_PasswordField = on;
    if (const int i = entry(); i >= 0)
        CampParola[i] = flag(on);
}

void FieldDescriptions::setTitleField(const QString& title)
{
    Cf_TitleField = title;
    if (const int i = entry(); i >= 0)
        TitluCamp[i] = title;
}

void FieldDescriptions::setReadOnly(bool on)
{
    Cf_ReadOnly = on;
    if (const int i = entry(); i >= 0)
        NumaiCitire[i] = flag(on);
}

void FieldDescriptions::setFixList(bool on)
{
    Cf_FixList = on;
    if (const int i = entry(); i >= 0)
        ListaFixa[i] = flag(on);
}

// Changing the type also replaces the stored width and height with the type's default size, so
// custom sizes have to be set afterwards. The result tells whether an entry was changed.
bool FieldDescriptions::setTypeEdit(TTypeEdit type)
{
    Cf_TypeEdit = type;
    const int i = entry();
    if (i < 0)
        return false;
    TipCamp[i] = QString::number(int(type));
    // An entry beyond the known fields is sized with a display width of 0.
    const int width = i < int(fields_.size()) ? fields_[size_t(i)].displayWidth : 0;
    const QSize size = sizeOf(type, width, Cf_WidthButton, MaxFieldHor, MaxFieldVer);
    XCamp[i] = QString::number(size.width());
    YCamp[i] = QString::number(size.height());
    Cf_WidthField = size.width();
    Cf_HeightField = size.height();
    return true;
}

bool FieldDescriptions::setVisibleButton(bool on)
{
    Cf_VisibleButton = on;
    if (const int i = entry(); i >= 0) {
        ButonVizibil[i] = flag(on);
        return true;
    }
    return false;
}

bool FieldDescriptions::setVisibleField(bool on)
{
    Cf_VisibleField = on;
    if (const int i = entry(); i >= 0) {
        CampVizibil[i] = flag(on);
        return true;
    }
    return false;
}

bool FieldDescriptions::setWidthButton(int width)
{
    Cf_WidthButton = width;
    const int i = entry();
    if (i < 0)
        return false;
    // The button gives way to the field's present width: with MaxFieldHor 300 and a field of 200,
    // a request for 120 is cut to 95. The limited value is what gets stored.
    if (MaxFieldHor < width + Cf_WidthField + 5)
        Cf_WidthButton = MaxFieldHor - Cf_WidthField - 5;
    LungimeButon[i] = QString::number(Cf_WidthButton);
    return true;
}

bool FieldDescriptions::setWidthField(int width)
{
    Cf_WidthField = width;
    const int i = entry();
    if (i < 0)
        return false;
    // The mirror of setWidthButton(): here the field gives way to the button. With a limit of 300
    // and a button of 40, a request for 280 becomes 255. Whichever width is set first therefore
    // restricts the other.
    if (MaxFieldHor < width + Cf_WidthButton + 5)
        Cf_WidthField = MaxFieldHor - Cf_WidthButton - 5;
    XCamp[i] = QString::number(Cf_WidthField);
    return true;
}

bool FieldDescriptions::setHeightField(int height)
{
    Cf_HeightField = height;
    const int i = entry();
    if (i < 0)
        return false;
    // Leaves 18 for the title and its gap: with MaxFieldVer 200, a request for 190 becomes 182.
    if (MaxFieldVer < height + 18)
        Cf_HeightField = MaxFieldVer - 18;
    YCamp[i] = QString::number(Cf_HeightField);
    return true;
}

// Places the fields in list order. Each pass puts one field at (x, y), works out the positions
// beside it (nx) and below it (ny), and lets the style choose between them for the next. Hidden
// fields get no place, so FieldPlace::index, not the position in the result, identifies the field.
std::vector<FieldPlace> layoutFields(const FieldDescriptions& d, TDesignStile style, int width, int height,
                                     const std::function<int(const QString&)>& titleWidth)
{
    std::vector<FieldPlace> places;
    // right and bottom only grow: they mark where a new column or a new row can start clear of the
    // controls and buttons placed so far.
    int x = 10, y = 10, right = 10, bottom = 10;
    const int n = int(d.Campuri.size());
    for (int i = 0; i < n; ++i) {
        FieldPlace place;
        place.index = i;
        const bool fieldShown = isTrue(d.CampVizibil, i);
        const bool buttonShown = isTrue(d.ButonVizibil, i);
        // A field with nothing to show leaves the position as it was.
        int nx = x, ny = y;
        if (fieldShown || buttonShown) {
            const int xc = number(d.XCamp, i);
            const int yc = number(d.YCamp, i);
            const int lb = number(d.LungimeButon, i);
            int lw = titleWidth(d.TitluCamp.value(i));
            // The title area is at least as wide as the control, or as the button when that stands
            // alone.
            if (fieldShown && lw < xc)
                lw = xc;
            if (isFalse(d.CampVizibil, i) && lw < lb)
                lw = lb;
            place.title = QRect(x, y, lw, 13);
            const int cy = y + 13 + 5;
            if (!fieldShown) {
                ny = cy;
            } else {
                const int type = number(d.TipCamp, i);
                // Converting the number back catches text that number() would read as 0: "abc"
                // gives 0, and "0" differs from "abc". An unknown type gets no control, but its
                // title and button are still placed.
                const bool known = d.TipCamp.value(i) == QString::number(type) && type >= 0 && type <= 8;
                if (known) {
                    // For a first field with a 120 by 21 control and a short title, the title is
                    // at y 10, the control at y 28, and ny becomes 28 + 21 + 10 = 59.
                    place.control = QRect(x, cy, xc, yc);
                    bottom = qMax(bottom, cy + yc + 10);
                    ny = cy + yc + 10;
                } else {
                    ny = cy;
                }
            }
            // A lone button starts at the left edge, one beside a control 5 to its right. Without
            // a button, bx is merely the next position, and the 5 added below makes the gap 10.
            int bx = !fieldShown ? x : !buttonShown ? x + lw + 5 : x + xc + 5;
            right = qMax(right, x + lw + 10);
            if (!buttonShown) {
                bx += 5;
            } else {
                place.button = QRect(bx, cy, lb, 21);
                bx += (x + lw > bx + lb ? lw : lb) + 10;
                // Without a control ny is still the button's top, so the button's height of 21 and
                // a gap of 10 are added.
                if (isFalse(d.CampVizibil, i))
                    ny += 21 + 10;
                right = qMax(right, bx);
                bottom = qMax(bottom, ny);
            }
            nx = bx;
            places.push_back(place);
        }
        // The styles look ahead at field i + 1, which the last field does not have.
        if (i + 1 >= n)
            break;
        const int j = i + 1;
        switch (style) {
        case TDesignStile::Vertical: {
            const int h = isTrue(d.CampVizibil, j) ? number(d.YCamp, j) : 21;
            // Moves to a new column when the next field would not fit. With ny 59 and a height of
            // 21 the sum is 118, so a form 118 high already wraps, while one of 119 does not.
            if (ny + h + 38 < height) {
                y = ny;
            } else {
                x = right;
                y = 10;
            }
            break;
        }
        case TDesignStile::Horizontal: {
            const int w = (isTrue(d.CampVizibil, j) ? number(d.XCamp, j) : 0) +
                          (isTrue(d.ButonVizibil, j) ? number(d.LungimeButon, j) + 5 : 0);
            // Wraps to a new row below the lowest edge so far. With nx 140, a control of 120 and a
            // button of 40 plus 5, the sum is 325, so a width of 325 wraps and 326 does not.
            if (nx + w + 20 < width) {
                x = nx;
            } else {
                x = 10;
                y = bottom;
            }
            break;
        }
        // The two "Only" styles ignore the form's size and continue in a single column or row.
        case TDesignStile::VerticalOnly: y = ny; break;
        case TDesignStile::HorizontalOnly: x = nx; break;
        }
    }
    return places;
}

}  // namespace vandrel::desktop
