/*
 * Lays out a ribbon group as a row of controls over a caption line, and ties each button to an
 * action. The tie runs both ways: a change of the action refreshes the button, and a click on the
 * button triggers the action. Code that wants to rename, disable or hide a button should therefore
 * change its action, as the next refresh overwrites what was set on the button itself.
 */
#include "ribbon_tool_bar.h"

#include "plain_text.h"

#include <QAction>
#include <QFontMetrics>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vandrel::desktop {

namespace {

// A caption on at most two lines that fit the button, broken between words
// where the longer line is shortest, in the largest of the ribbon's font
// sizes that lets it fit, as the design's buttons show a long caption.
void fitCaption(QToolButton* button, const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // For a button 80 wide this leaves 74. Take words 30, 45 and 20 wide with spaces of 3: the
    // whole is 101, a break after the first word gives max(30, 68) = 68, after the second max(78,
    // 20) = 78. The first break wins and fits, so the font stays at 11.
    const int width = button->width() - 6;
    QFont font = button->font();
    QString best = text;
    for (int pixels : {11, 10, 9}) {
        font.setPixelSize(pixels);
        const QFontMetrics fm(font);
        int widest = fm.horizontalAdvance(text);
        best = text;
        for (int split = 1; split < words.size(); ++split) {
            const QString first = words.mid(0, split).join(QLatin1Char(' '));
            const QString second = words.mid(split).join(QLatin1Char(' '));
            const int w = std::max(fm.horizontalAdvance(first), fm.horizontalAdvance(second));
            // The whole text on one line is the starting best, so a caption that fits is still
            // broken when that makes it narrower; a single word never is.
            if (w < widest) {
                widest = w;
                best = first + QLatin1Char('\n') + second;
            }
        }
        if (widest <= width)
            break;
    }
    // If no size fits, the loop ends with the smallest font and its best break.
    button->setFont(font);
    button->setText(best);
}

}  // namespace

RibbonToolBar::RibbonToolBar(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    row_ = new QHBoxLayout;
    row_->setContentsMargins(2, 2, 2, 0);
    row_->setSpacing(2);
    caption_ = plainLabel(new QLabel(this));
    caption_->setObjectName(name + QStringLiteral("Caption"));
    caption_->setAlignment(Qt::AlignCenter);
    // Keeps the line's height while the caption is empty, so the row above does not shift when a
    // text appears.
    caption_->setMinimumHeight(caption_->fontMetrics().height() + 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row_, 1);
    layout->addWidget(caption_);
}

QToolButton* RibbonToolBar::addButton(const QString& name, QAction* action, bool checkable)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    // Must come before follow(), because fitCaption() measures against the button's current width.
    button->setFixedSize(80, 64);
    button->setCheckable(checkable);
    auto follow = [button, action] {
        fitCaption(button, action->text());
        button->setToolTip(plainToolTip(action->text()));
        button->setIcon(action->icon());
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
    };
    follow();
    // With button as the context, the connection ends when the button is destroyed, and follow
    // cannot touch a dead one.
    connect(action, &QAction::changed, button, follow);
    connect(button, &QToolButton::clicked, action, [action] { action->trigger(); });
    row_->addWidget(button);
    return button;
}

void RibbonToolBar::addSeparator(const QString& name)
{
    auto* line = new QFrame(this);
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    row_->addWidget(line);
}

void RibbonToolBar::addWidget(QWidget* widget) { row_->addWidget(widget); }

QString RibbonToolBar::caption() const { return caption_->text(); }

void RibbonToolBar::setCaption(const QString& text) { caption_->setText(text); }

}  // namespace vandrel::desktop
