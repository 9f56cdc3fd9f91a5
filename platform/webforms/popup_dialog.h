#pragma once

#include "webforms/control.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vandrel::webforms {

struct PopupButton {
    QString caption;
    QString name;  // kept on the server (the pages keep an action code here)
    bool visible = true;
};

// The phone design's popup of buttons, shown next to a control. A click
// reports the button's position in the list, hidden buttons counted.
// Starts hidden.
class PhonePopup : public Control {
public:
    enum class Arrow { None, TopLeft, BottomLeft };
    PhonePopup(Container& parent, const QString& name, int buttonCount = 0);
    std::vector<PopupButton>& buttons()
    {
        touch();
        return buttons_;
    }
    const std::vector<PopupButton>& buttons() const { return buttons_; }
    void setButtonCount(int n) { touch(); buttons_.resize(static_cast<size_t>(std::max(n, 0))); }
    // Shown next to `at` (the control it points to), or where it stands.
    void showAt(const Control& at);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    const QString& anchor() const { return anchor_; }
    Arrow arrow() const { return arrow_; }
    void setArrow(Arrow a) { assign(arrow_, a); }

    void onButtonClick(std::function<void(int)> fn) { bindEvent(click_, EventMode::Submit, std::move(fn)); }
    void onAsyncButtonClick(std::function<void(int)> fn) { bindEvent(click_, EventMode::Async, std::move(fn)); }

    void build(Element& e) const override;
    std::optional<PendingEvent> event(const QString& kind, const QString& arg) override;

private:
    std::vector<PopupButton> buttons_;
    QString anchor_;
    Arrow arrow_ = Arrow::None;
    Event<int> click_;
};

// What a message-dialog button reports.
struct DialogButtonClick {
    int buttonIndex = 0;   // 100 for the first custom button, 101, ...
    QString inputString;   // the text input (string input)
    QString inputPassword; // the text input (password input)
    bool inputCheck = false;
};

// A message dialog: caption, notes as markup, custom buttons numbered from
// 100, an optional input line and a verification check box. Shown and
// hidden from code; starts hidden.
class MessageDialog : public Control {
public:
    enum class Input { None, Text, Password };
    MessageDialog(Container& parent, const QString& name);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& text) { assign(caption_, text); }
    // Markup the page built from escaped parts.
    const QString& notesHtml() const { return notes_; }
    void setNotesHtml(const QString& html) { assign(notes_, html); }
    const QStringList& buttons() const { return buttons_; }
    void setButtons(const QStringList& captions) { assign(buttons_, captions); }
    void addButton(const QString& caption) { touch(); buttons_.append(caption); }
    void clearButtons() { touch(); buttons_.clear(); }

    Input input() const { return input_; }
    void setInput(Input kind) { assign(input_, kind); }
    // The input line takes what an edit takes (Edit::kDefaultMaxLength); a
    // button pressed with a longer text runs nothing.
    const QString& inputText() const { return inputText_; }
    void setInputText(const QString& t)
    {
        inputRefused_ = false;
        assign(inputText_, t);
    }

    const QString& verificationText() const { return verification_; }
    void setVerificationText(const QString& t) { assign(verification_, t); }
    bool isVerificationVisible() const { return verificationVisible_; }
    void setVerificationVisible(bool on) { assign(verificationVisible_, on); }
    bool isVerificationChecked() const { return verificationChecked_; }
    void setVerificationChecked(bool on) { assign(verificationChecked_, on); }

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isShown() const { return isVisible(); }

    void onButtonClick(std::function<void(const DialogButtonClick&)> fn)
    {
        bindEvent(click_, EventMode::Submit, std::move(fn));
    }
    void onAsyncButtonClick(std::function<void(const DialogButtonClick&)> fn)
    {
        bindEvent(click_, EventMode::Async, std::move(fn));
    }

    void build(Element& e) const override;
    void takePosted(const PostedValues& v) override;
    std::optional<PendingEvent> event(const QString& kind, const QString& arg) override;
    // Enter in the input line answers with the first button, unless the
    // page names another action.
    QString enterEvent() const override;
    bool isEntryBox() const override { return input_ != Input::None; }
    bool entryChangedBy(const PostedValues& v) const override;

private:
    QString caption_;
    QString notes_;
    QStringList buttons_;
    Input input_ = Input::None;
    QString inputText_;
    bool inputRefused_ = false;
    QString verification_;
    bool verificationVisible_ = false;
    bool verificationChecked_ = false;
    Event<const DialogButtonClick&> click_;
};

}  // namespace vandrel::webforms
