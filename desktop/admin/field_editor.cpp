/*
 * Keeps three things in step: the descriptions in d_, the widgets on canvas_ and the current row
 * of dataSet_. RefreshField recreates the widgets from the descriptions and showRecord fills them
 * from the row, while fieldEdited carries the user's changes back to the data set. Widgets are
 * found by object name, the field name plus "titlu", "camp" or "buton", instead of through stored
 * pointers, so a rebuild leaves none dangling. The Cf_ writers change the description first and
 * then either patch the live widget or rebuild everything.
 */
#include "field_editor.h"

#include "data_set.h"
#include "plain_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vandrel::desktop {

TFieldEditor::TFieldEditor(QWidget* parent) : QScrollArea(parent), canvas_(new QWidget)
{
    setWidget(canvas_);
    // The canvas keeps the size RefreshField gives it, and scroll bars appear when that exceeds
    // the viewport.
    setWidgetResizable(false);
    titleFont_ = font();
}

// Returns null when no such widget exists, for instance when the layout gave the field no control
// or button.
QWidget* TFieldEditor::part(const QString& name) const { return canvas_->findChild<QWidget*>(name); }

// The old widgets and connections go before the new set is stored, so the previous data set can no
// longer trigger showRecord here. A null data set leaves the editor without fields.
void TFieldEditor::setDataSource(DataSet* dataSet, const std::vector<EditorField>& fields)
{
    DeleteField();
    if (dataSet_)
        dataSet_->disconnect(this);
    dataSet_ = dataSet;
    d_.setFields(dataSet ? fields : std::vector<EditorField>{});
    if (dataSet_) {
        connect(dataSet_, &DataSet::currentRowChanged, this, &TFieldEditor::showRecord);
        connect(dataSet_, &DataSet::reset, this, &TFieldEditor::showRecord);
        // The set returns to Browse once an edit is over, and the row is then read again so the
        // controls show what the data set holds. Entering Edit or Insert must not refill them, as
        // that would disturb what is being typed.
        connect(dataSet_, &DataSet::stateChanged, this, [this](DataSet::State s) {
            if (s == DataSet::State::Browse)
                showRecord();
        });
    }
    if (refresh_)
        RefreshField();
}

// Switching this off lets a caller change many descriptions without a layout for each one.
// Switching it on rebuilds once from everything stored meanwhile.
void TFieldEditor::setCf_Refresh(bool on)
{
    refresh_ = on;
    if (on)
        RefreshField();
}

// The control of the field the descriptions currently point at; for a field "c1" it looks for
// "c1camp". It is null when no field is selected or the field has no control, and the callers'
// qobject_cast accepts that.
QWidget* TFieldEditor::liveControl() const
{
    const int i = d_.entry();
    return i < 0 ? nullptr : part(d_.Campuri[i] + QStringLiteral("camp"));
}

void TFieldEditor::setCf_Items(const QStringList& items)
{
    d_.setItems(items);
    if (!refresh_)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(liveControl()); combo && d_.Cf_TypeEdit == TTypeEdit::ft_ComboBox) {
        combo->clear();
        combo->addItems(items);
    } else if (auto* list = qobject_cast<QListWidget*>(liveControl()); list && d_.Cf_TypeEdit == TTypeEdit::ft_ListBox) {
        list->clear();
        list->addItems(items);
    } else if (d_.Cf_TypeEdit == TTypeEdit::ft_RadioGroup && liveControl()) {
        RefreshField();
    }
}

void TFieldEditor::setCf_NameButton(const QString& caption)
{
    d_.setNameButton(caption);
    if (const int i = d_.entry(); i >= 0)
        if (auto* b = qobject_cast<QPushButton*>(part(d_.Campuri[i] + QStringLiteral("buton"))))
            b->setText(caption);
}

void TFieldEditor::setCf_PasswordField(bool on)
{
    d_.setPasswordField(on);
    if (auto* e = qobject_cast<QLineEdit*>(liveControl()); refresh_ && e && d_.Cf_TypeEdit == TTypeEdit::ft_Edit)
        e->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void TFieldEditor::setCf_TitleField(const QString& title)
{
    d_.setTitleField(title);
    if (const int i = d_.entry(); i >= 0)
        if (auto* l = qobject_cast<QLabel*>(part(d_.Campuri[i] + QStringLiteral("titlu"))))
            l->setText(title);
}

// A read-only line edit still lets its text be selected and copied; other kinds of control are
// disabled instead.
void TFieldEditor::setCf_ReadOnly(bool on)
{
    d_.setReadOnly(on);
    if (!refresh_)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(liveControl()))
        e->setReadOnly(on);
    else if (QWidget* w = liveControl())
        w->setEnabled(!on);
}

void TFieldEditor::setCf_FixList(bool on)
{
    d_.setFixList(on);
    if (auto* c = qobject_cast<QComboBox*>(liveControl()); refresh_ && c && d_.Cf_TypeEdit == TTypeEdit::ft_ComboBox)
        c->setEditable(!on);
}

// The description setter's result decides whether a rebuild is needed. The writers for visibility,
// width and height follow the same pattern, because each of these can move other fields.
void TFieldEditor::setCf_TypeEdit(TTypeEdit type)
{
    if (d_.setTypeEdit(type) && refresh_)
        RefreshField();
}

void TFieldEditor::setCf_VisibleButton(bool on)
{
    if (d_.setVisibleButton(on) && refresh_)
        RefreshField();
}

void TFieldEditor::setCf_VisibleField(bool on)
{
    if (d_.setVisibleField(on) && refresh_)
        RefreshField();
}

void TFieldEditor::setCf_WidthButton(int width)
{
    if (d_.setWidthButton(width) && refresh_)
        RefreshField();
}

void TFieldEditor::setCf_WidthField(int width)
{
    if (d_.setWidthField(width) && refresh_)
        RefreshField();
}

void TFieldEditor::setCf_HeightField(int height)
{
    if (d_.setHeightField(height) && refresh_)
        RefreshField();
}

void TFieldEditor::setDesignStile(TDesignStile style)
{
    style_ = style;
    if (refresh_)
        RefreshField();
}

// Existing labels get the font at once but keep their place and size. Title widths are measured
// with the new font at the next RefreshField.
void TFieldEditor::setTitleFont(const QFont& font)
{
    titleFont_ = font;
    for (QLabel* l : canvas_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        l->setFont(font);
}

void TFieldEditor::setTitleAlign(Qt::Alignment alignment)
{
    titleAlign_ = alignment;
    for (QLabel* l : canvas_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        l->setAlignment(alignment | Qt::AlignVCenter);
}

// Only direct children are deleted, since each takes its own children with it. A recursive list
// would also hold radio buttons already freed with their group box. Typed passwords are dropped
// along with their boxes.
void TFieldEditor::DeleteField()
{
    for (QWidget* w : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete w;
    typed_.clear();
}

// Creates the control for description i and connects its change signal to fieldEdited; name,
// tooltip and position are left to RefreshField. The descriptions are parallel lists of strings,
// and value(i) gives an empty string past the end, which counts as not "true". An unknown type
// returns null, so the field shows only its title.
QWidget* TFieldEditor::makeControl(int i, const QString& field)
{
    const bool readOnly = d_.NumaiCitire.value(i) == QLatin1String("true");
    const QStringList items = d_.items(i);
    switch (TTypeEdit(d_.TipCamp.value(i).toInt())) {
    case TTypeEdit::ft_Edit: {
        auto* e = new QLineEdit(canvas_);
        const bool password = d_.CampParola.value(i) == QLatin1String("true");
        if (password)
            e->setEchoMode(QLineEdit::Password);
        e->setReadOnly(readOnly);
        // textEdited fires for typing but not for setText. For a password the text is kept in
        // typed_ and an invalid QVariant is passed on: that puts the row into edit state without
        // the plain text ever reaching it.
        connect(e, &QLineEdit::textEdited, this, [this, field, password](const QString& t) {
            if (password) {
                typed_.insert(field, t);
                fieldEdited(field, QVariant());
            } else {
                fieldEdited(field, t);
            }
        });
        return e;
    }
    case TTypeEdit::ft_ComboBox: {
        auto* c = new QComboBox(canvas_);
        c->addItems(items);
        c->setEditable(d_.ListaFixa.value(i) != QLatin1String("true"));
        c->setEnabled(!readOnly);
        // This signal also fires when showRecord selects a value; showing_ makes fieldEdited
        // ignore that case. The list, memo, rich text and check box signals rely on the same
        // guard.
        connect(c, &QComboBox::currentTextChanged, this, [this, field](const QString& t) { fieldEdited(field, t); });
        return c;
    }
    case TTypeEdit::ft_ListBox: {
        auto* l = new QListWidget(canvas_);
        l->addItems(items);
        l->setEnabled(!readOnly);
        connect(l, &QListWidget::currentTextChanged, this, [this, field](const QString& t) { fieldEdited(field, t); });
        return l;
    }
    case TTypeEdit::ft_RadioGroup: {
        auto* g = new QGroupBox(d_.TitluCamp.value(i), canvas_);
        auto* column = new QVBoxLayout(g);
        // The button group gathers all clicks in one signal, and the clicked button's caption is
        // the value stored.
        auto* group = new QButtonGroup(g);
        for (const QString& item : items) {
            auto* r = new QRadioButton(item, g);
            group->addButton(r);
            column->addWidget(r);
        }
        g->setEnabled(!readOnly);
        connect(group, &QButtonGroup::buttonClicked, this,
                [this, field](QAbstractButton* b) { fieldEdited(field, b->text()); });
        return g;
    }
    case TTypeEdit::ft_Graphic: {
        auto* l = new QLabel(canvas_);
        l->setScaledContents(true);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    }
    case TTypeEdit::ft_Memo: {
        auto* m = new QPlainTextEdit(canvas_);
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        m->setTabChangesFocus(false);
        m->setReadOnly(readOnly);
        connect(m, &QPlainTextEdit::textChanged, this, [this, field, m] { fieldEdited(field, m->toPlainText()); });
        return m;
    }
    case TTypeEdit::ft_RichText: {
        auto* m = new QTextEdit(canvas_);
        m->setLineWrapMode(QTextEdit::NoWrap);
        m->setReadOnly(readOnly);
        // Rich text goes to the field as HTML, and showRecord reads it back with setHtml.
        connect(m, &QTextEdit::textChanged, this, [this, field, m] { fieldEdited(field, m->toHtml()); });
        return m;
    }
    case TTypeEdit::ft_Boolean: {
        auto* c = new QCheckBox(d_.TitluCamp.value(i), canvas_);
        c->setEnabled(!readOnly);
        connect(c, &QCheckBox::toggled, this, [this, field](bool on) { fieldEdited(field, on); });
        return c;
    }
    case TTypeEdit::ft_Text: return plainLabel(new QLabel(canvas_));
    }
    return nullptr;
}

// Places widgets by the rectangles layoutFields returns, without a Qt layout. Passing the text
// measurement as a function keeps fonts out of that calculation. The steps run in a fixed order:
// delete, create, size the canvas, show, fill.
void TFieldEditor::RefreshField()
{
    DeleteField();
    const QFontMetrics fm(titleFont_);
    const std::vector<FieldPlace> places = layoutFields(d_, style_, viewport()->width(), viewport()->height(),
                                                        [&fm](const QString& t) { return fm.horizontalAdvance(t); });
    // Grows to enclose every placed rectangle; the starting size keeps the canvas from collapsing
    // when there are no fields.
    QRect used(0, 0, 10, 10);
    for (const FieldPlace& p : places) {
        const QString field = d_.Campuri[p.index];
        auto* title = plainLabel(new QLabel(canvas_));
        title->setText(d_.TitluCamp.value(p.index));
        title->setObjectName(field + QStringLiteral("titlu"));
        title->setFont(titleFont_);
        title->setAlignment(titleAlign_ | Qt::AlignVCenter);
        title->setGeometry(p.title);
        used |= p.title;
        // An empty rectangle means that the layout wants no control here; the button below follows
        // the same rule.
        if (!p.control.isEmpty()) {
            if (QWidget* c = makeControl(p.index, field)) {
                c->setObjectName(field + QStringLiteral("camp"));
                c->setToolTip(plainToolTip(d_.TitluCamp.value(p.index)));
                c->setGeometry(p.control);
                used |= p.control;
            }
        }
        if (!p.button.isEmpty()) {
            auto* b = new QPushButton(d_.NumeButon.value(p.index), canvas_);
            b->setObjectName(field + QStringLiteral("buton"));
            b->setCursor(Qt::PointingHandCursor);
            b->setToolTip(plainToolTip(d_.TitluCamp.value(p.index)));
            b->setGeometry(p.button);
            used |= p.button;
            // The field is worked out from the button's name at the moment of the press and then
            // looked up again. If it has no matching entry, the events are those of a text field.
            connect(b, &QPushButton::clicked, this, [this, b] {
                if (!dataSet_)
                    return;
                const QString field = fieldOfButton(b->objectName());
                const int i = d_.indexOf(field);
                const auto kind = i >= 0 && i < int(d_.fields().size()) ? d_.fields()[size_t(i)].kind
                                                                         : EditorField::Kind::Text;
                emit ButtonClick(field, buttonEvents(kind));
            });
        }
    }
    // QRect::right() is the last pixel inside: a control at x 20 with width 200 ends at 219,
    // giving a canvas 229 wide.
    canvas_->resize(used.right() + 10, used.bottom() + 10);
    // Widgets added to a parent that is already visible stay hidden until shown explicitly.
    for (QWidget* w : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
    showRecord();
}

void TFieldEditor::showRecord()
{
    if (!dataSet_)
        return;
    // A password typed for one row must not be picked up for the next one.
    typed_.clear();
    // Filling the controls emits the same change signals as the user does. Without this flag
    // merely moving to another row would put the data set into edit state.
    showing_ = true;
    for (int i = 0; i < d_.Campuri.size(); ++i) {
        const QString field = d_.Campuri[i];
        QWidget* w = part(field + QStringLiteral("camp"));
        if (!w)
            continue;
        // Without a current row the controls are emptied, except during an insert, where the new
        // row's values are read even if no row is current.
        const QVariant v = dataSet_->currentRow() >= 0 || dataSet_->state() == DataSet::State::Insert
                               ? dataSet_->fieldValue(field)
                               : QVariant();
        // Password boxes are left blank whatever is stored. In a combo box with a fixed list, a
        // value missing from the list gives index -1 and so no selection, while an editable one
        // shows the text itself.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(d_.CampParola.value(i) == QLatin1String("true") ? QString() : v.toString());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->isEditable() ? c->setCurrentText(v.toString()) : c->setCurrentIndex(c->findText(v.toString()));
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->setPlainText(v.toString());
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            t->setHtml(v.toString());
        else if (auto* b = qobject_cast<QCheckBox*>(w))
            b->setChecked(v.toBool());
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(v.toString());
    }
    showing_ = false;
}

// Ignores changes made by showRecord, and changes made while browsing with no row to receive them.
void TFieldEditor::fieldEdited(const QString& field, const QVariant& value)
{
    if (showing_ || !dataSet_ || (dataSet_->state() == DataSet::State::Browse && dataSet_->currentRow() < 0))
        return;
    // The first change to a browsed row opens it for editing; if the data set refuses, the change
    // is dropped. Later changes find the set already in Edit or Insert and go straight to the
    // field.
    if (dataSet_->state() == DataSet::State::Browse && !dataSet_->edit())
        return;
    if (value.isValid())
        dataSet_->setFieldValue(field, value);
}

}  // namespace vandrel::desktop
