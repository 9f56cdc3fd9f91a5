#pragma once

// The rounded buttons of the desktop windows. They stay out of the tab order,
// and while the mouse is over one it takes the hover colours of the current
// colour set; leaving gives it the current set's button colours, so a style
// changed meanwhile shows at once.

#include "colour_styles.h"

#include <QPushButton>

namespace vandrel::desktop {

class SmoothButton : public QPushButton {
    Q_OBJECT
public:
    SmoothButton(const QString& name, const QString& caption, const PaletaCulori& palette, QWidget* parent);

    void setColours(WinColour button, WinColour text);
    WinColour colour() const { return colour_; }
    WinColour textColour() const { return text_; }

    // The hover rule, also called by tests.
    void mouseEntered();
    void mouseLeft();

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const PaletaCulori& palette_;
    WinColour colour_ = 0;
    WinColour text_ = 0;
};

}  // namespace vandrel::desktop
