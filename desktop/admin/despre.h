#pragma once

// The about box: the program's icon, name and version, and a picture.

#include "desktop_form.h"

namespace vandrel::desktop {

class TDespre : public DesktopDialog {
    Q_OBJECT
public:
    TDespre(DesktopProgram& program, const QString& programName, QWidget* parent);
};

}  // namespace vandrel::desktop
