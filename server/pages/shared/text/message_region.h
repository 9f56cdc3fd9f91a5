#pragma once

// The text pages' message over the page in place of a dialog: a red title,
// the text and a contact line in IWRegionErr, hidden (and of no height)
// until shown. The owner adds its buttons to the region.

#include "webforms/basic_controls.h"

namespace vandrel::pages {

// The text pages' questions and notices stand over the page: in their own
// colour, framed, their lines in a column as long as their text (the style
// of the classic design's pages, classic_frame.cpp).
inline constexpr char kQuestionClass[] = "vd-question";
inline const webforms::Color kQuestionBackground = webforms::Color::rgb(0xFFFFFF);

class TextMessageRegion {
public:
    TextMessageRegion(webforms::Container& parent, int width, const QString& region = QStringLiteral("IWRegionErr"),
                      const QString& labelStem = QStringLiteral("IWLabelErr"));

    void ShowMessage(const QString& title, const QString& text, const QString& contact);
    void HideMessage();
    bool isShown() const { return IWRegionErr.isVisible(); }

    // Where the owner's buttons stand in the region.
    static constexpr int kButtonTop = 140;

    webforms::Region IWRegionErr;
    webforms::Label IWLabelErr1, IWLabelErr2, IWLabelErr3;
};

}  // namespace vandrel::pages
