#pragma once

// A group of a window's ribbon page: large buttons over actions, 80 x 64,
// the picture above the caption, and the group's own caption along its
// bottom (a running operation writes its progress there).

#include <QFrame>

class QAction;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace vandrel::desktop {

class RibbonToolBar : public QFrame {
    Q_OBJECT
public:
    RibbonToolBar(const QString& name, QWidget* parent);

    // A button named name that runs action and shows its text, picture,
    // state and visibility. A checkable button is pressed and released by
    // its window; the action itself stays a plain command.
    QToolButton* addButton(const QString& name, QAction* action, bool checkable = false);
    void addSeparator(const QString& name);
    // Any other control of the group (a label over a list).
    void addWidget(QWidget* widget);

    QString caption() const;
    void setCaption(const QString& text);

private:
    QHBoxLayout* row_;
    QLabel* caption_;
};

}  // namespace vandrel::desktop
