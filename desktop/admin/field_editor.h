#pragma once

// The record editor: one titled control per field of a data set's current
// row, laid out in a scroll area by the design style, with an optional
// button per field that tells the window which field it was pressed for.
// What each field shows is held in its descriptions, set one field at a
// time through the Cf_ writers; the layout arithmetic is the core's.
//
// A password field never shows what is stored: its box starts empty, and
// what is typed stays with the editor (typedPassword) for the window to
// hash before the row is posted.

#include "field_descriptions.h"

#include <QFont>
#include <QHash>
#include <QScrollArea>

namespace vandrel::desktop {

class DataSet;

class TFieldEditor : public QScrollArea {
    Q_OBJECT
public:
    explicit TFieldEditor(QWidget* parent);

    FieldDescriptions& descriptions() { return d_; }
    const FieldDescriptions& descriptions() const { return d_; }

    // Replaces every description by the defaults of fields (the data set's
    // fields as the editor should know them) and lays them out.
    void setDataSource(DataSet* dataSet, const std::vector<EditorField>& fields);
    DataSet* dataSource() const { return dataSet_; }

    void setField(const QString& name) { d_.setField(name); }
    void setCf_Refresh(bool on);
    bool Cf_Refresh() const { return refresh_; }
    void setCf_Items(const QStringList& items);
    void setCf_NameButton(const QString& caption);
    void setCf_PasswordField(bool on);
    void setCf_TitleField(const QString& title);
    void setCf_ReadOnly(bool on);
    void setCf_FixList(bool on);
    void setCf_TypeEdit(TTypeEdit type);
    void setCf_VisibleButton(bool on);
    void setCf_VisibleField(bool on);
    void setCf_WidthButton(int width);
    void setCf_WidthField(int width);
    void setCf_HeightField(int height);
    void setDesignStile(TDesignStile style);
    TDesignStile designStile() const { return style_; }
    void setTitleFont(const QFont& font);
    void setTitleAlign(Qt::Alignment alignment);

    void DeleteField();
    void RefreshField();

    // What was typed into a password field since the row was last shown;
    // empty when nothing was.
    QString typedPassword(const QString& field) const { return typed_.value(field.toLower()); }
    // Shows the data set's current row in the controls.
    void showRecord();

    // A created control of a field: "<field>titlu", "<field>camp", "<field>buton".
    QWidget* part(const QString& name) const;

signals:
    // A field's button was pressed: the field and the events its kind raises.
    void ButtonClick(const QString& field, const std::vector<vandrel::desktop::FieldEvent>& events);

private:
    QWidget* makeControl(int i, const QString& field);
    void fieldEdited(const QString& field, const QVariant& value);
    QWidget* liveControl() const;

    FieldDescriptions d_;
    DataSet* dataSet_ = nullptr;
    QWidget* canvas_;
    bool refresh_ = true;
    bool showing_ = false;
    TDesignStile style_ = TDesignStile::VerticalOnly;
    QFont titleFont_;
    Qt::Alignment titleAlign_ = Qt::AlignLeft;
    QHash<QString, QString> typed_;
};

}  // namespace vandrel::desktop
