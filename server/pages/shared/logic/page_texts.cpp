#include "page_texts.h"

#include "data_connection.h"
#include "server_controller.h"
#include "user_session.h"

#include "webforms/basic_controls.h"
#include "webforms/form.h"
#include "webforms/html.h"
#include "webforms/input_controls.h"
#include "webforms/tablet_controls.h"

namespace vandrel::pages {

namespace {

bool inRange(int k)
{
    return k >= 1 && k <= 100;
}

// Slots break their lines with carriage returns; controls with line feeds.
QString withLineFeeds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// What an HTML label holds after setText(text).
QString asHtmlLabelText(const QString& text)
{
    return webforms::htmlEscape(text).replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

}  // namespace

QString SlotText(const core::TIWUserSession& session, int k, const QString& fallback)
{
    if (!inRange(k) || session.a_px[size_t(k)].isEmpty())
        return fallback;
    return session.a_px[size_t(k)];
}

QString DatabaseFailedText(const core::TIWUserSession& session)
{
    const QString text = session.a_Language == 0 ? QStringLiteral("Baza de date nu răspunde. Încercați din nou.")
                                                 : QStringLiteral("The database does not answer. Try again.");
    return session.a_Chartype && core::DataConnection ? core::DataConnection->ConvertToString(text) : text;
}

QString FieldTooLongText(const QString& text, const QString& field, int length)
{
    // Not QString::arg: a field's caption may hold a "%1" of its own.
    QString out = text;
    out.replace(QLatin1String("%2"), QString::number(length));
    const qsizetype at = out.indexOf(QLatin1String("%1"));
    if (at >= 0)
        out.replace(at, 2, field);
    return out;
}

QString FillSlot(core::TIWUserSession& session, int k, const QString& fallback)
{
    if (!inRange(k))
        return fallback;
    QString& slot = session.a_px[size_t(k)];
    if (slot.isEmpty())
        slot = fallback;
    return slot;
}

QString CaptionOf(const webforms::Control& control)
{
    using namespace webforms;
    if (const auto* c = dynamic_cast<const Label*>(&control))
        return c->caption();
    if (const auto* c = dynamic_cast<const Button*>(&control))
        return c->caption();
    if (const auto* c = dynamic_cast<const CheckBox*>(&control))
        return c->caption();
    if (const auto* c = dynamic_cast<const GradientBar*>(&control))
        return c->caption();
    if (const auto* c = dynamic_cast<const LinkLabel*>(&control))
        return c->caption();
    if (const auto* c = dynamic_cast<const HtmlLabel*>(&control))
        return c->html();
    if (const auto* c = dynamic_cast<const PhoneHeader*>(&control))
        return c->caption();
    if (const auto* c = dynamic_cast<const PhoneFooter*>(&control))
        return c->caption();
    return {};
}

void SetCaption(webforms::Control& control, const QString& caption)
{
    using namespace webforms;
    const QString text = withLineFeeds(caption);
    if (auto* c = dynamic_cast<Label*>(&control))
        c->setCaption(text);
    else if (auto* c = dynamic_cast<Button*>(&control))
        c->setCaption(text);
    else if (auto* c = dynamic_cast<CheckBox*>(&control))
        c->setCaption(text);
    else if (auto* c = dynamic_cast<GradientBar*>(&control))
        c->setCaption(text);
    else if (auto* c = dynamic_cast<LinkLabel*>(&control))
        c->setCaption(text);
    else if (auto* c = dynamic_cast<HtmlLabel*>(&control))
        c->setText(text);
    else if (auto* c = dynamic_cast<PhoneHeader*>(&control))
        c->setCaption(text);
    else if (auto* c = dynamic_cast<PhoneFooter*>(&control))
        c->setCaption(text);
}

void SetCaptionIfChanged(webforms::Control& control, const QString& text)
{
    // An HTML label holds its text escaped, so it is compared as it would be set.
    const QString normal = withLineFeeds(text);
    const bool html = dynamic_cast<const webforms::HtmlLabel*>(&control) != nullptr;
    if (CaptionOf(control) != (html ? asHtmlLabelText(normal) : normal))
        SetCaption(control, normal);
}

void SetSlotTitle(webforms::Form& form, int k, const QString& fallback)
{
    if (const core::TIWUserSession* s = core::UserSession())
        form.setTitle(SlotText(*s, k, fallback));
}

void ApplyCaptions(const core::TIWUserSession& session, std::initializer_list<SlotCaption> captions)
{
    for (const SlotCaption& c : captions)
        SetCaption(c.control, SlotText(session, c.slot, c.fallback));
}

QString TextHtml(const QString& text)
{
    QString html = webforms::htmlEscape(text);
    html.replace(QLatin1String("\r\n"), QLatin1String("<BR>"));
    html.replace(QLatin1Char('\r'), QLatin1String("<BR>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<BR>"));
    return html;
}

}  // namespace vandrel::pages
