/*
 * Shows the program's interface texts, one row per text ID with one line per language, and lets
 * the administrator exchange them through the clipboard and choose the language. The grid moves
 * the table's current row and the memo follows it, while the labels beside the memo take the
 * language names from the table's first row. Import and add write to the settings file at once and
 * then refresh the table; the language and direction choices reach the state and the parameters
 * only on saving. Each showing reopens the table and each way of finishing closes it.
 */
#include "translate_window.h"

#include "data_grid.h"
#include "desktop_state.h"
#include "plain_text.h"
#include "smooth_button.h"
#include "text_lines.h"
#include "text_table_exchange.h"
#include "window_colours.h"

#include "text_exchange.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vandrel::desktop {

TTranslate::TTranslate(DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("Translate"), QString::fromUtf8("Personalizare limbă"), 200, parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    table_.setObjectName(QStringLiteral("Tabel1"));
    // The database is fetched through a function when the table needs it, not captured now.
    table_.setConnection([this] { return state().settingsFile().database(); });
    table_.setTable(QStringLiteral("Translate"), {QStringLiteral("c0"), QStringLiteral("c1")}, QStringLiteral("rowid"));
    table_.setDisplayLabel(QStringLiteral("c0"), QStringLiteral("ID"));
    // The grid lists IDs only; the texts of the hidden column appear in the memo.
    table_.setFieldVisible(QStringLiteral("c1"), false);

    grid_ = new DataGrid(QStringLiteral("DBGrid1"), table_, state().Culori, this);
    grid_->setMinimumWidth(170);
    grid_->setMaximumWidth(220);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("DBMemo1"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setMinimumWidth(420);

    // One label per memo line, each as high as a line of the memo.
    auto* labelColumn = new QWidget(this);
    auto* labelLayout = new QVBoxLayout(labelColumn);
    // Labels and memo lines match only while each label is one line spacing high, the layout adds
    // no spacing, and the column starts below the memo's frame and document margin. The memo does
    // not wrap for the same reason: a wrapped text would push later languages past their labels.
    const int line = memo_->fontMetrics().lineSpacing();
    const int top = memo_->frameWidth() + int(memo_->document()->documentMargin());
    labelLayout->setContentsMargins(0, top, 0, 0);
    labelLayout->setSpacing(0);
    for (int k = 1; k <= kLanguageLabels; ++k) {
        // Language names are data.
        auto* label = plainLabel(new QLabel(labelColumn));
        label->setText(QStringLiteral("%1. :").arg(k));
        label->setObjectName(QStringLiteral("LB%1").arg(k));
        label->setFixedHeight(line);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Object names and captions count from 1, the array from 0: "LB1" is labels_[0].
        labels_[size_t(k - 1)] = label;
        labelLayout->addWidget(label);
    }
    labelLayout->addStretch();
    labelColumn->setMinimumWidth(110);

    auto* languageLabel = new QLabel(QString::fromUtf8("Limba interfeţei"), this);
    languageLabel->setObjectName(QStringLiteral("Label1"));
    languages_ = new QComboBox(this);
    languages_->setObjectName(QStringLiteral("ComboBox1"));
    languages_->setMinimumWidth(200);
    for (char c = 'A'; c <= 'K'; ++c)
        languages_->addItem(QStringLiteral("Limba %1").arg(QLatin1Char(c)));
    // Connected after the items are added, because the first addItem() selects index 0 and would
    // call the slot before the two check boxes it uses exist.
    connect(languages_, &QComboBox::currentIndexChanged, this, &TTranslate::ComboBox1Change);
    rightAlignment_ = new QCheckBox(QStringLiteral("Aliniere text la dreapta"), this);
    rightAlignment_->setObjectName(QStringLiteral("CheckBox1"));
    forceRightToLeft_ = new QCheckBox(QString::fromUtf8("Fortează scrierea de la dreapta la stănga"), this);
    forceRightToLeft_->setObjectName(QStringLiteral("CheckBox2"));

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("AdvPopupMenu1"));
    const std::pair<const char*, void (TTranslate::*)()> actions[] = {
        {"Importă", &TTranslate::Action1Execute},
        {"Exportă", &TTranslate::Action2Execute},
        {"Adaugă", &TTranslate::Action3Execute},
    };
    int n = 0;
    for (const auto& [caption, handler] : actions) {
        auto* action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(QStringLiteral("Action%1").arg(++n));
        connect(action, &QAction::triggered, this, handler);
        popup_->addAction(action);
    }
    // The window, the grid and the memo share one menu. Each asks for it with a position in its
    // own coordinates, so the widget is captured to map it to the screen.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(grid_), static_cast<QWidget*>(memo_)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { popup_->popup(w->mapToGlobal(at)); });
    }

    auto* save = smoothButton(QStringLiteral("AdvSmoothButton1"), QString::fromUtf8("Salvează"), this);
    auto* close = smoothButton(QStringLiteral("AdvSmoothButton2"), QString::fromUtf8("Renunţă"), this);
    connect(save, &QPushButton::clicked, this, &TTranslate::AdvSmoothButton1Click);
    connect(close, &QPushButton::clicked, this, &TTranslate::AdvSmoothButton2Click);

    auto* texts = new QHBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(labelColumn);
    texts->addWidget(memo_, 1);
    auto* options = new QGridLayout;
    options->addWidget(languageLabel, 0, 0);
    options->addWidget(languages_, 0, 1);
    options->addWidget(rightAlignment_, 1, 1);
    options->addWidget(forceRightToLeft_, 2, 1);
    options->setColumnStretch(2, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(texts, 1);
    right->addLayout(options);
    auto* body = new QHBoxLayout;
    body->addWidget(grid_);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(820, 640);

    // A reset can change the row's content without moving to another row, so both signals refill
    // the memo.
    connect(&table_, &DataSet::currentRowChanged, this, &TTranslate::showCurrentRow);
    connect(&table_, &DataSet::reset, this, &TTranslate::showCurrentRow);

    // The design's language list is still in place: the stored index selects
    // from it until the window is shown. Both boxes start ticked.
    rightAlignment_->setChecked(true);
    forceRightToLeft_->setChecked(true);
    DesktopState& s = state();
    // A stored 1 selects "Limba B" here. Parameters that do not exist leave the defaults, which is
    // why each is tested first instead of relying on the fallback value.
    if (s.Param_Exists(QStringLiteral("Language")))
        languages_->setCurrentIndex(s.GetParam_Integer(QStringLiteral("Language"), 0));
    if (s.Param_Exists(QStringLiteral("Right alignment")))
        rightAlignment_->setChecked(s.GetParam_Boolean(QStringLiteral("Right alignment"), false));
    if (s.Param_Exists(QStringLiteral("Force right to left")))
        forceRightToLeft_->setChecked(s.GetParam_Boolean(QStringLiteral("Force right to left"), false));
}

void TTranslate::showCurrentRow() { memo_->setPlainText(TextLines(table_.fieldValue(QStringLiteral("c1")).toString()).join(QLatin1Char('\n'))); }

// Replaces the language list and selects the current language. Signals are blocked because
// clearing and filling would report passing indexes; showEvent therefore calls ComboBox1Change
// itself afterwards.
void TTranslate::setLanguages(const QStringList& names)
{
    const QSignalBlocker quiet(languages_);
    languages_->clear();
    languages_->addItems(names);
    const int current = state().CurrentLanguage;
    // An index outside the list becomes -1: with two names, a current language of 2 selects
    // nothing, and saving then keeps it. The -1 has to be set explicitly, as adding items to an
    // empty list selects the first.
    languages_->setCurrentIndex(current >= 0 && current < names.size() ? current : -1);
}

// Names the labels after the lines of row 0, whatever row is current. With numbered set, the plain
// numbers come back first, so names of languages that are gone do not linger: after an import of
// "Ro" and "En" the labels read "Ro :", "En :", "3. :". Lines beyond the last label are left out.
void TTranslate::labelLines(bool numbered)
{
    if (numbered)
        for (int k = 1; k <= kLanguageLabels; ++k)
            labels_[size_t(k - 1)]->setText(QStringLiteral("%1. :").arg(k));
    if (table_.isEmpty())
        return;
    const QStringList lines = TextLines(table_.value(0, table_.fieldIndex(QStringLiteral("c1"))).toString());
    for (int k = 0; k < lines.size() && k < kLanguageLabels; ++k)
        labels_[size_t(k)]->setText(lines[k] + QStringLiteral(" :"));
}

void TTranslate::showEvent(QShowEvent* event)
{
    // Reopened so that the window shows the rows as they are now, not as they were at the last
    // showing.
    table_.close();
    table_.open();
    QStringList names;
    // Without this row the names stay empty, the list is cleared and no language is selected.
    // Finding it moves the current row, hence the return to row 0 below.
    if (table_.locate(QStringLiteral("c0"), QStringLiteral("ID0000")))
        names = TextLines(table_.fieldValue(QStringLiteral("c1")).toString());
    setLanguages(names);
    table_.setCurrentRow(0);
    labelLines(false);
    ComboBox1Change();
    DesktopDialog::showEvent(event);
}

void TTranslate::ComboBox1Change()
{
    // The decision rests on the language's displayed name. Hiding the boxes leaves their ticks
    // alone, and saving stores them either way.
    const bool rtl = ScriereEbraica(languages_->currentText());
    rightAlignment_->setVisible(rtl);
    forceRightToLeft_->setVisible(rtl);
}

// The export reads the settings file, not the rows held by the grid.
void TTranslate::Action2Execute() { QApplication::clipboard()->setText(exportTexts(state().settingsFile())); }

void TTranslate::Action1Execute()
{
    const QString text = QApplication::clipboard()->text();
    // Parsed before the question, so that a clipboard without usable texts ends here quietly, and
    // to know how many rows would come in.
    const auto incoming = parseTextExchange(text);
    if (!incoming)
        return;
    // Every row goes: the administrator sees how many texts are replaced by
    // how many before anything is written.
    DesktopState& s = state();
    // With 450 rows stored and two on the clipboard, the messages are followed by " (450) " and "
    // (2)?".
    const QString question = s.Afisare_traducere(
        s.Mesaje[msg::kReplaceTexts] + QStringLiteral(" (%1) ").arg(table_.recordCount()) +
            s.Mesaje[msg::kWithClipboardTexts] + QStringLiteral(" (%1)?").arg(incoming->size()),
        1, s.ForceRightToLeft);
    if (showPlainMessage(this, QMessageBox::Warning, windowTitle(), question, QMessageBox::Ok | QMessageBox::Cancel) !=
        QMessageBox::Ok)
        return;
    // When nothing changed, as after a failed import, the rows, list and labels on screen are
    // still right and stay untouched.
    const TextExchangeResult result = importTexts(s.settingsFile(), text);
    if (!result.changed)
        return;
    table_.refresh();
    table_.setCurrentRow(0);
    // The language list is rebuilt only when the result carries names; otherwise the present one
    // stays.
    if (result.languages)
        setLanguages(*result.languages);
    labelLines(true);
}

// Adds the clipboard's texts to the stored ones without a question, then refreshes the view as an
// import does, except that it does not go back to the first row.
void TTranslate::Action3Execute()
{
    const TextExchangeResult result = addTexts(state().settingsFile(), QApplication::clipboard()->text());
    if (!result.changed)
        return;
    table_.refresh();
    if (result.languages)
        setLanguages(*result.languages);
    labelLines(true);
}

void TTranslate::AdvSmoothButton1Click()
{
    // Pending changes are posted while the table is still open.
    table_.post();
    table_.close();
    DesktopState& s = state();
    s.RightAlignment = rightAlignment_->isChecked();
    s.ForceRightToLeft = forceRightToLeft_->isChecked();
    // With no language chosen the current one stays: an index of -1 would
    // blank every text of the program.
    if (languages_->currentIndex() >= 0)
        s.CurrentLanguage = languages_->currentIndex();
    s.SetParam_Integer(QStringLiteral("Language"), s.CurrentLanguage);
    s.SetParam_Boolean(QStringLiteral("Right alignment"), s.RightAlignment);
    s.SetParam_Boolean(QStringLiteral("Force right to left"), s.ForceRightToLeft);
    // Comes after the state is updated, so that the texts are applied in the language just chosen.
    // accept() is last, as it ends the modal loop.
    program().SchimbaLimba();
    accept();
}

void TTranslate::AdvSmoothButton2Click() { reject(); }

// Both accept() and reject() end up here, so the table is closed whichever way the window
// finishes. After a save it is closed already, so closing twice has to be harmless.
void TTranslate::done(int result)
{
    table_.close();
    DesktopDialog::done(result);
}

void TTranslate::Culoriform()
{
    DesktopDialog::Culoriform();
    const PaletaCulori& p = state().Culori;
    setTextColour(languages_, p.CuloareEticheta);
    // The palette is copied, changed in two roles and set back, which keeps the memo's other
    // colours. Its background and text use the grid's colours, so the two panes match.
    QPalette pal = memo_->palette();
    pal.setColor(QPalette::Base, toQColor(p.CuloareGrid));
    pal.setColor(QPalette::Text, toQColor(p.CuloareTextGrid));
    memo_->setPalette(pal);
    applyGridRule(grid_, p);
}

}  // namespace vandrel::desktop
