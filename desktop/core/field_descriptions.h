#pragma once

// The record editor's descriptions of a data set's fields and its layout,
// free of widgets: the thirteen description lists (one entry per field, as
// text), the current field's settings (the Cf_ values) with the writers'
// clamping, the defaults built from the fields, and where the layout puts
// each title, control and button in each of the four design styles.

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vandrel::desktop {

enum class TTypeEdit { ft_Edit, ft_ComboBox, ft_ListBox, ft_RadioGroup, ft_Graphic, ft_Memo, ft_RichText, ft_Boolean, ft_Text };
enum class TDesignStile { Vertical, Horizontal, VerticalOnly, HorizontalOnly };

// What the editor needs to know of a field of the data set.
struct EditorField {
    enum class Kind { Text, Number, Boolean, Date, Time, DateTime, Blob, Graphic, Memo, FormattedMemo };
    QString name;
    QString displayLabel;
    Kind kind = Kind::Text;
    int displayWidth = 20;  // characters
    bool visible = true;
    bool readOnly = false;
};

// The events a field's button raises, in order.
enum class FieldEvent { OnMemo, OnRichText, OnDate, OnTime, OnGraphic, OnEdit };
std::vector<FieldEvent> buttonEvents(EditorField::Kind kind);
// The field a button belongs to: its name up to the first "buton".
QString fieldOfButton(const QString& buttonName);

class FieldDescriptions {
public:
    // The description lists: entry i describes field i of Campuri.
    QStringList ButonVizibil, CampParola, CampVizibil, Campuri, LungimeButon, NumaiCitire, ListaFixa, NumeButon,
        TipCamp, XCamp, YCamp, TitluCamp, ItemsCamp;

    int MaxFieldHor = 200;
    int MaxFieldVer = 200;

    // The current field and its settings as last loaded or written.
    QString Field;
    QStringList Cf_Items;
    QString Cf_NameButton;
    bool Cf_PasswordField = false;
    bool Cf_ReadOnly = false;
    bool Cf_FixList = false;
    TTypeEdit Cf_TypeEdit = TTypeEdit::ft_Edit;
    bool Cf_VisibleButton = false;
    bool Cf_VisibleField = false;
    int Cf_WidthButton = 0;
    int Cf_WidthField = 0;
    int Cf_HeightField = 0;
    QString Cf_TitleField;

    // Replaces every description by the defaults built from fields; the
    // current field is forgotten when it is not among them.
    void setFields(const std::vector<EditorField>& fields);
    const std::vector<EditorField>& fields() const { return fields_; }
    void InitFields();

    // The index of a field by its exact name (without regard to case); -1.
    int indexOf(const QString& name) const;
    // The current field's index; -1 when Field names none.
    int entry() const { return indexOf(Field); }

    // Makes name the current field and loads its settings.
    void setField(const QString& name);

    // The writers of the current field. Each changes the lists only when
    // the field is among the fields; those that change the layout say so.
    void setItems(const QStringList& items);
    void setNameButton(const QString& caption);
    void setPasswordField(bool on);
    void setTitleField(const QString& title);
    void setReadOnly(bool on);
    void setFixList(bool on);
    bool setTypeEdit(TTypeEdit type);
    bool setVisibleButton(bool on);
    bool setVisibleField(bool on);
    bool setWidthButton(int width);
    bool setWidthField(int width);
    bool setHeightField(int height);

    // The items of entry i: the pieces before each "@@".
    QStringList items(int i) const;

private:
    static QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
    std::vector<EditorField> fields_;
};

// Where the layout puts one field's parts; an empty rectangle for a part
// that is not created.
struct FieldPlace {
    int index = -1;
    QRect title, control, button;
};

// The layout of every field inside a component of the given size; the
// title's size comes from titleWidth (its height is 13).
std::vector<FieldPlace> layoutFields(const FieldDescriptions& d, TDesignStile style, int width, int height,
                                     const std::function<int(const QString&)>& titleWidth);

}  // namespace vandrel::desktop
