#include "notices.h"

#include "shared/logic/page_texts.h"
#include "user_session.h"

#include "webforms/html.h"
#include "webforms/popup_dialog.h"

namespace vandrel::pages {

QString RightsNoticeHtml(const QString& picture, const QString& notice, const QString& separator,
                         const QString& contactLine)
{
    return QStringLiteral("<img src=\"") + webforms::htmlEscape(picture) + QStringLiteral("\" /><BR>") +
           TextHtml(notice) + separator + TextHtml(contactLine);
}

bool ShowPendingNotice(core::TIWUserSession& session, webforms::MessageDialog* dialog, const RightsNotices& notices)
{
    const int n = session.a_TipMesaj;
    session.a_TipMesaj = 0;
    if (!dialog || n < 1 || n > notices.count || !notices.text)
        return false;
    dialog->setNotesHtml(RightsNoticeHtml(notices.picture, notices.text(n), notices.separator, notices.contactLine));
    dialog->show();
    return true;
}

}  // namespace vandrel::pages
