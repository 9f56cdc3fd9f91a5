/*
 * Fills style sheet templates with the colours of one of three looks. Each public function picks a
 * row of kLooks through look() and puts its colours into the numbered places of a template,
 * returning the text without applying it. The sheets find their widgets by object name or class,
 * so renaming a widget such as "RibbonPages" silently drops its look.
 */
#include "ribbon_look.h"

#include "colour_styles.h"

namespace vandrel::desktop {

namespace {

// The ribbon's look in each style: tab strip, page, group lines and texts.
struct RibbonLook {
    const char* strip;
    const char* pageTop;
    const char* pageBottom;
    const char* line;
    const char* text;
    const char* tabText;
    const char* selectedTab;
    const char* appButton;
    const char* appButtonText;
    const char* status;
    const char* statusText;
};

// The rows must follow the style numbers and the values the order of the struct's fields; all are
// strings, so a swapped pair would still compile.
const RibbonLook kLooks[] = {
    // blue
    {"#dfe9f5", "#ffffff", "#dbe6f4", "#a5bfe1", "#15428b", "#15428b", "#ffffff", "#2b5797", "#000000", "#d6e4f5",
     "#15428b"},
    // gray
    {"#e9ecef", "#ffffff", "#e4e7eb", "#b6bcc6", "#383c42", "#383c42", "#ffffff", "#6b7684", "#000000", "#e4e6ea",
     "#383c42"},
    // black; the tab highlight is the design's (134, 144, 153)
    {"#2f2f2f", "#e6e6e6", "#c8c8c8", "#8a8a8a", "#1e1e1e", "#f0f0f0", "#869099", "#4a4a4a", "#ffffff", "#3c3c3c",
     "#f0f0f0"},
};

// Styles count from 1 and rows from 0: style 2 reads kLooks[1], the gray row. styleOf() has to
// return 1 to 3 for the index to stay inside the table.
const RibbonLook& look(int style) { return kLooks[styleOf(style) - 1]; }

}  // namespace

QString ribbonStyleSheet(int style)
{
    const RibbonLook& l = look(style);
    // One arg() call fills all the places, and a number may recur: %4, the line colour, draws
    // borders and group lines alike. For blue, %2 and %3 make the page fade from #ffffff to
    // #dbe6f4. The hover rule follows the checked one, so a pressed button under the mouse takes
    // the hover colours. A selected tab takes the page's text colour %5, since its fill differs
    // from the strip.
    return QStringLiteral(
               "#AdvToolBarPager1 { background: %1; }"
               "#RibbonPages { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);"
               " border-top: 1px solid %4; border-bottom: 1px solid %4; }"
               "#RibbonPages QToolButton, #RibbonPages QLabel { color: %5; }"
               "#RibbonPages QToolButton:checked { background: rgba(255, 193, 118, 150); border: 1px solid #e3a21a;"
               " border-radius: 3px; }"
               "#RibbonPages QToolButton:hover { background: rgba(255, 220, 150, 170); border: 1px solid #e8b54a;"
               " border-radius: 3px; }"
               "#GroupLine { color: %4; }"
               "QTabBar::tab { color: %6; background: transparent; padding: 5px 16px; margin-top: 3px; border: none; }"
               "QTabBar::tab:selected { background: %7; color: %5; border: 1px solid %4; border-bottom: none;"
               " border-top-left-radius: 3px; border-top-right-radius: 3px; }"
               "#AdvShapeButton1 { background: %8; color: %9; border-radius: 3px; padding: 3px 8px; }")
        .arg(QLatin1String(l.strip), QLatin1String(l.pageTop), QLatin1String(l.pageBottom), QLatin1String(l.line),
             QLatin1String(l.text), QLatin1String(l.tabText), QLatin1String(l.selectedTab), QLatin1String(l.appButton),
             QLatin1String(l.appButtonText));
}

QString statusBarStyleSheet(int style)
{
    const RibbonLook& l = look(style);
    // The QLabel rule names no parent, so it reaches every label below the widget that gets this
    // sheet.
    return QStringLiteral("QStatusBar { background: %1; color: %2; } QLabel { color: %2; }")
        .arg(QLatin1String(l.status), QLatin1String(l.statusText));
}

QString menuStyleSheet(int style)
{
    const RibbonLook& l = look(style);
    // The highlight is the same in all styles. The disabled rule comes last, so its grey text wins
    // where an item matches both.
    return QStringLiteral(
               "QMenu { background: %1; border: 1px solid %2; }"
               "QMenu::item { color: %3; padding: 4px 24px 4px 28px; }"
               "QMenu::item:selected { background: #ffe39b; color: #000000; }"
               "QMenu::item:disabled { color: #9a9a9a; }")
        .arg(QLatin1String(l.pageTop), QLatin1String(l.line),
             QLatin1String(styleOf(style) == kStyleBlack ? "#1e1e1e" : l.text));
}

}  // namespace vandrel::desktop
