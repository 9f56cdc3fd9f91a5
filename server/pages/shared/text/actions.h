#pragma once

// The contact actions of the text families, which show no dialogs and no
// pictures: underlined action labels beside the detail fields, and the
// questions asked in a region of the page (RegionConfirmations) instead of
// message dialogs. The actions themselves are ContactActions'.

#include "shared/logic/action_history.h"
#include "shared/logic/call_log.h"
#include "shared/logic/contact_actions.h"
#include "shared/logic/contact_details.h"
#include "shared/logic/family.h"
#include "shared/text/message_region.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace vandrel::webforms {
struct DialogButtonClick;
}

namespace vandrel::pages {

// One question of the region. buttons: one to three captions; with three
// the middle one takes IWButtonTel2, else the last is IWButtonTel3.
struct RegionQuestion {
    int command = 0;
    QString question;
    QString number;
    QString name;
    QStringList buttons;
    bool input = false;  // the text box, given the focus
    bool checkVisible = false;
    bool checkChecked = false;
};

// The region IWRegionCTI that asks before the server acts. Its buttons
// answer as dialog buttons 100, 101, 102 with the typed text and the box.
// A page may ask its own questions with its own commands (Ask) and read the
// answers of every command it handles through onAnswer.
class RegionConfirmations : public Confirmations {
public:
    static constexpr int kDefaultTop = 22;
    static constexpr int kHeight = 180;

    RegionConfirmations(webforms::Container& parent, int width);

    // The region opens at the Top of the control clicked last minus 100.
    void aimAt(const webforms::Control& clicked) { top_dialog = clicked.top() - 100; }
    // Shows q, or re-fills the region already shown (the typed text kept).
    void Ask(const RegionQuestion& q);
    // Hidden, Height and Top 0, its texts emptied; the command stays.
    void Close();
    bool isOpen() const { return IWRegionCTI.isVisible(); }
    // A page's own button in the region, hidden whenever the region opens
    // or closes.
    void setExtraButton(webforms::Button* b) { extra_ = b; }
    using Answer = std::function<void(int command, const webforms::DialogButtonClick& click)>;
    void onAnswer(Answer answer) { answer_ = std::move(answer); }

    // Confirmations.
    void open(const Confirmation& c) override;
    void close(Confirm) override { Close(); }
    void clearInput(Confirm) override { IWEditTel1.setText(QString()); }
    void refuse(Confirm role, const QString& notice) override;

    int tip_comanda = 0;
    int top_dialog = kDefaultTop;

    webforms::Region IWRegionCTI;
    webforms::Label IWLabelTel1;
    webforms::Label IWLabelTel2;
    webforms::Label IWLabelTel3;
    webforms::Edit IWEditTel1;
    webforms::CheckBox IWCheckBox4;
    webforms::Button IWButtonTel1;
    webforms::Button IWButtonTel2;
    webforms::Button IWButtonTel3;

private:
    void button(int index);

    webforms::Button* extra_ = nullptr;
    Answer answer_;
    QString question_;
};

struct TextActionSettings {
    int dialExtensionSlot = 61;  // 71 on the call logs
    IconLayout layout{250, 250, 150, 300};
    // Where a field's labels start after it, and their step: three after a
    // narrow field end inside a phone's side of 320 pixels.
    int gap = 4;
    int step = 52;
    // The phone and SMS links carry the dial string (VerificaNumar) instead
    // of the tel: and sms: clean-ups: the text phone's call log.
    bool dialStringLinks = false;
    // Where the page has a column beside the fields (a wide page's list),
    // the questions stand there, not over the fields they ask about: the
    // region that holds both sides, and the column's left and width in it.
    webforms::Container* questionColumn = nullptr;
    int questionLeft = 0;
    int questionWidth = 0;
};

// The wide text pages' list column for the questions: 310 pixels from 10 in
// split, the region holding the list beside the fields.
TextActionSettings QuestionsInListColumn(TextActionSettings settings, webforms::Container& split);

// The labels, the link labels and the confirmation region of a text page's
// details, attached to its details through DetailsActions.
class TextActionPanel : public CallLogActions {
public:
    TextActionPanel(webforms::Container& panel, ContactDetails& details, const FamilyPolicy& family,
                    ActionHistory::ContactSource contact, TextActionSettings settings = {});
    ~TextActionPanel() override;

    // The page create, after its texts are loaded.
    void Create() override;

    // DetailsActions.
    void ArataIconite(int ix) override;
    void ClosePopups() override {}
    void FillValues(const QStringList& columns) override;
    void Render() override {}

    // CallLogActions.
    void ClearLinks() override { FillValues({}); }
    const ActionHistory& history() const override { return history_; }

    webforms::Label& label(IconKind kind, int slot) const;
    webforms::LinkLabel& link(IconKind kind, int slot) const;  // Phone, Sms, Email
    ContactActions& actions() override { return actions_; }
    RegionConfirmations& region() { return region_; }

private:
    struct Group {
        std::vector<std::unique_ptr<webforms::Label>> labels;
        std::vector<std::unique_ptr<webforms::LinkLabel>> links;
    };
    Group& group(IconKind kind) const;
    void placeLabels();

    ContactDetails& details_;
    const FamilyPolicy& family_;
    TextActionSettings settings_;
    ActionHistory history_;
    RegionConfirmations region_;
    ContactActions actions_;
    mutable Group email_, phone_, sms_, cti_, skype_;
};

// A call log's clear question in the page (IWRegionErr): IWButtonErr1 a
// full post that clears while the confirmations' command is 6,
// IWButtonErr2 closes. The question waits for the render in IWRegionCTI's
// Tag.
class TextClearRegion : public ClearQuestion, public TextMessageRegion {
public:
    static constexpr int kCommand = 6;

    TextClearRegion(webforms::Container& parent, int width, RegionConfirmations& confirmations);

    void onClear(std::function<void()> clear) { clear_ = std::move(clear); }

    // ClearQuestion.
    void Prepare(const QString& heading, const QString& clear, const QString& close) override;
    void Ask(const QString& question) override;
    void Render() override;
    void Hide() override { HideMessage(); }

    webforms::Button IWButtonErr1, IWButtonErr2;

private:
    RegionConfirmations& confirmations_;
    std::function<void()> clear_;
    QString heading_, question_;
};

// The clear question asked in the confirmations' own region (the wide text
// page): IWButtonTel4, at IWButtonTel1's place, a full post that clears
// while the command is 6; IWButtonTel3 cancels as for any question. Every
// other question and every close hide IWButtonTel4 again. The question
// waits for the render in IWRegionCTI's Tag.
class RegionClearQuestion : public ClearQuestion {
public:
    static constexpr int kCommand = 6;

    explicit RegionClearQuestion(RegionConfirmations& confirmations);

    void onClear(std::function<void()> clear) { clear_ = std::move(clear); }

    // ClearQuestion.
    void Prepare(const QString& heading, const QString& clear, const QString& close) override;
    void Ask(const QString& question) override;
    void Render() override;
    void Hide() override { confirmations_.Close(); }

    webforms::Button IWButtonTel4;

private:
    RegionConfirmations& confirmations_;
    std::function<void()> clear_;
    QString heading_, question_;
};

}  // namespace vandrel::pages
