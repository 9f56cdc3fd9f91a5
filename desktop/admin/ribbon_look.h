#pragma once

// The look of the ribbons, status bars and menus in the three colour styles,
// as style sheets: the main window's ribbon and every window that carries a
// ribbon page of its own. A ribbon is a widget named "AdvToolBarPager1"
// holding a tab strip and a page area named "RibbonPages".

#include <QString>

namespace vandrel::desktop {

QString ribbonStyleSheet(int style);
QString statusBarStyleSheet(int style);
QString menuStyleSheet(int style);

}  // namespace vandrel::desktop
