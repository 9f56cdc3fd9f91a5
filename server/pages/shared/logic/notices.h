#pragma once

// The notice of a refused right. A page that refuses an action for lack of
// a right stays where it is and sets the session's notice number
// (a_TipMesaj); its next render shows the notice once - the error picture,
// the notice's text and the line asking the user to contact the
// administrator - and resets the number. Every page of every family shows
// its notices this way.

#include <QString>

#include <functional>

namespace vandrel::core {
class TIWUserSession;
}
namespace vandrel::webforms {
class MessageDialog;
}

namespace vandrel::pages {

// The notes of the notice dialog: the picture, "<BR>", the notice,
// separator, the contact line. The texts are escaped here.
QString RightsNoticeHtml(const QString& picture, const QString& notice, const QString& separator,
                         const QString& contactLine);

struct RightsNotices {
    int count = 0;                        // notices 1 .. count are shown
    std::function<QString(int)> text;     // the text of notice n
    QString contactLine;
    QString separator = QStringLiteral("<BR>");
    QString picture;
};

// For a page's render: shows notice a_TipMesaj in the dialog when it is one
// of the page's notices and a dialog is given (families without dialogs show
// none), then sets a_TipMesaj to 0 whatever it was. True when shown.
bool ShowPendingNotice(core::TIWUserSession& session, webforms::MessageDialog* dialog, const RightsNotices& notices);

}  // namespace vandrel::pages
