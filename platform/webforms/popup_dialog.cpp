/*
 * Renders a popup of buttons and a message dialog as HTML and turns what the browser posts back
 * into handler calls. build() writes a number into each event button; event() reads it back,
 * checks it and returns a PendingEvent whose callable runs the page's handler later. For the
 * dialog, takePosted() has to run before event() on the same post, since it stores the entry and
 * sets the refusal flag that event() consults.
 */
#include "webforms/popup_dialog.h"

#include "webforms/input_controls.h"
#include "webforms/list_controls.h"

namespace vandrel::webforms {

PhonePopup::PhonePopup(Container& parent, const QString& name, int buttonCount) : Control(parent, name)
{
    setButtonCount(buttonCount);
    setVisible(false);
    setZIndex(1001);
}

void PhonePopup::showAt(const Control& at)
{
    // anchor_ is set directly and not through assign(), so touch() is called here. The popup keeps
    // the control's name and no pointer to it; a later show() still uses this anchor.
    touch();
    anchor_ = at.name();
    setVisible(true);
}

void PhonePopup::build(Element& e) const
{
    buildBase(e, QStringLiteral("div"), QStringLiteral("wf-popup"));
    if (!anchor_.isEmpty())
        e.set(QStringLiteral("data-at"), anchor_);
    if (arrow_ != Arrow::None)
        e.set(QStringLiteral("data-arrow"), arrow_ == Arrow::TopLeft ? QStringLiteral("tl") : QStringLiteral("bl"));
    QString inner;
    // The number sent is the position in the whole list: with the second of three buttons hidden,
    // the page gets 0 and 2, which event() uses on buttons_ unchanged.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i].visible)
            continue;
        const QString caption = htmlEscape(buttons_[i].caption);
        if (click_.isBound())
            appendEventButton(inner, QLatin1StringView("button"), int(i), click_.mode(), u"wf-pbtn", caption);
        else
            inner += QStringLiteral("<button type=\"button\" class=\"wf-pbtn\">") + caption + QStringLiteral("</button>");
    }
    e.inner = inner;
}

std::optional<PendingEvent> PhonePopup::event(const QString& kind, const QString& arg)
{
    if (kind == QLatin1String("button") && click_.isBound()) {
        const int index = indexArgument(arg, static_cast<int>(buttons_.size()));
        // A button may have been hidden after the page was built, so visibility is checked again
        // here.
        if (index < 0 || !buttons_[static_cast<size_t>(index)].visible)
            return std::nullopt;
        return PendingEvent{click_.mode(), [this, index] { click_(index); }};
    }
    return Control::event(kind, arg);
}

MessageDialog::MessageDialog(Container& parent, const QString& name) : Control(parent, name)
{
    setVisible(false);
    setZIndex(2000);
}

void MessageDialog::build(Element& e) const
{
    buildBase(e, QStringLiteral("div"), QStringLiteral("wf-dialog"));
    const QString n = htmlEscape(name());
    QString inner = QStringLiteral("<div class=\"wf-dbox\" role=\"dialog\"><div class=\"wf-dcap\">") +
                    htmlEscape(caption_) + QStringLiteral("</div><div class=\"wf-dnotes\">") + notes_ +
                    QStringLiteral("</div>");
    if (input_ != Input::None) {
        // A password is not written back into the page; a text is, escaped. arg() applies to the
        // last literal alone, so a "%1" in the user's text stays as it is.
        inner += QStringLiteral("<input class=\"wf-dinput\" name=\"") + n + QStringLiteral(".input\" type=\"") +
                 (input_ == Input::Password ? QStringLiteral("password\"") : QStringLiteral("text\" value=\"") + htmlEscape(inputText_) + QLatin1Char('"')) +
                 QStringLiteral(" maxlength=\"%1\">").arg(Edit::kDefaultMaxLength);
    }
    if (verificationVisible_) {
        // A browser posts nothing for an unticked box. The hidden .cb field is posted either way,
        // so takePosted() can tell an unticked box from a post without one.
        inner += QStringLiteral("<label class=\"wf-dcheck\"><input type=\"checkbox\" name=\"") + n +
                 QStringLiteral(".check\" value=\"1\"") + (verificationChecked_ ? QStringLiteral(" checked") : QString()) +
                 QStringLiteral("><input type=\"hidden\" name=\"") + n + QStringLiteral(".cb\" value=\"1\"><span>") +
                 htmlEscape(verification_) + QStringLiteral("</span></label>");
    }
    inner += QStringLiteral("<div class=\"wf-dbtns\">");
    for (int i = 0; i < buttons_.size(); ++i) {
        const QString caption = htmlEscape(buttons_[i]);
        if (click_.isBound())
            appendEventButton(inner, QLatin1StringView("button"), 100 + i, click_.mode(), u"wf-dbtn", caption);
        else
            inner += QStringLiteral("<button type=\"button\" class=\"wf-dbtn\">") + caption + QStringLiteral("</button>");
    }
    inner += QStringLiteral("</div></div>");
    e.inner = inner;
}

void MessageDialog::takePosted(const PostedValues& v)
{
    const QString input = name() + QStringLiteral(".input");
    if (input_ != Input::None && v.has(input)) {
        const QString posted = v.value(input);
        // A text of exactly kDefaultMaxLength still passes. A longer one leaves inputText_ at its
        // old value.
        inputRefused_ = posted.size() > Edit::kDefaultMaxLength;
        if (inputRefused_)
            touch();
        else
            assign(inputText_, posted);
    }
    if (verificationVisible_ && v.has(name() + QStringLiteral(".cb")))
        assign(verificationChecked_, v.has(name() + QStringLiteral(".check")));
}

QString MessageDialog::enterEvent() const
{
    const QString own = Control::enterEvent();
    if (!own.isEmpty() || input_ == Input::None || !click_.isBound() || buttons_.isEmpty())
        return own;
    return name() + QStringLiteral(":button:100");
}

bool MessageDialog::entryChangedBy(const PostedValues& v) const
{
    const QString input = name() + QStringLiteral(".input");
    // The page never shows a stored password, so any non-empty one counts as a change; a text
    // counts when it differs from inputText_.
    return input_ != Input::None && v.has(input) &&
           v.value(input) != (input_ == Input::Password ? QString() : inputText_);
}

std::optional<PendingEvent> MessageDialog::event(const QString& kind, const QString& arg)
{
    if (kind == QLatin1String("button") && click_.isBound()) {
        // Takes off the 100 that build() added before the range check: "101" becomes "1", the
        // second button.
        const int index = indexArgument(QString::number(arg.toInt() - 100), buttons_.size());
        bool ok = false;
        arg.toInt(&ok);
        if (!ok || index < 0 || inputRefused_)
            return std::nullopt;
        // The click data is gathered when the callable runs, so it holds the fields as they are
        // then. The dialog must outlive the PendingEvent, which captures this.
        return PendingEvent{click_.mode(), [this, index] {
                                DialogButtonClick click;
                                click.buttonIndex = 100 + index;
                                if (input_ == Input::Password)
                                    click.inputPassword = inputText_;
                                else
                                    click.inputString = inputText_;
                                click.inputCheck = verificationChecked_;
                                click_(click);
                            }};
    }
    return Control::event(kind, arg);
}

}  // namespace vandrel::webforms
