#include "actions.h"

#include "shared/frames/phone_frame.h"
#include "shared/logic/number_preparation.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

#include "webforms/popup_dialog.h"

#include <algorithm>

namespace vandrel::pages {

namespace {

constexpr int kLabelHeight = 16;
constexpr int kMaxTop = 999;

}  // namespace

RegionConfirmations::RegionConfirmations(webforms::Container& parent, int width)
    : IWRegionCTI(parent, QStringLiteral("IWRegionCTI")),
      IWLabelTel1(IWRegionCTI, QStringLiteral("IWLabelTel1")),
      IWLabelTel2(IWRegionCTI, QStringLiteral("IWLabelTel2")),
      IWLabelTel3(IWRegionCTI, QStringLiteral("IWLabelTel3")),
      IWEditTel1(IWRegionCTI, QStringLiteral("IWEditTel1")),
      IWCheckBox4(IWRegionCTI, QStringLiteral("IWCheckBox4"), QStringLiteral("Formează interiorul")),
      IWButtonTel1(IWRegionCTI, QStringLiteral("IWButtonTel1"), QStringLiteral("Formează")),
      IWButtonTel2(IWRegionCTI, QStringLiteral("IWButtonTel2"), QStringLiteral("Mobile")),
      IWButtonTel3(IWRegionCTI, QStringLiteral("IWButtonTel3"), QStringLiteral("Renunță"))
{
    IWRegionCTI.setBounds(1, 0, width, 0);
    IWRegionCTI.setZIndex(10);
    // It stands over the page: opaque and framed, its lines as long as
    // their text (the page's style).
    IWRegionCTI.setColor(kQuestionBackground);
    IWRegionCTI.setCssClass(QLatin1String(kQuestionClass));
    IWLabelTel1.setBounds(8, 6, width - 16, 32);
    IWLabelTel2.setBounds(8, 40, width - 16, 18);
    IWLabelTel2.font().bold = true;
    // The contact's name on one line, cut with an ellipsis where longer
    // than the region is wide.
    IWLabelTel3.setBounds(8, 60, width - 16, 18);
    IWLabelTel3.font().bold = true;
    IWLabelTel3.setCssClass(QStringLiteral("vd-line"));
    IWEditTel1.setBounds(8, 82, width - 16, 21);
    IWCheckBox4.setBounds(8, 106, width - 16, 20);
    const int third = (width - 32) / 3;
    IWButtonTel1.setBounds(8, 140, third, 28);
    IWButtonTel2.setBounds(16 + third, 140, third, 28);
    IWButtonTel3.setBounds(24 + 2 * third, 140, third, 28);
    IWButtonTel1.onAsyncClick([this] { button(1); });
    IWButtonTel2.onAsyncClick([this] { button(2); });
    IWButtonTel3.onAsyncClick([this] { button(3); });
    // Enter in the text box answers as the first button: the SMS is sent.
    IWEditTel1.setDefaultButton(&IWButtonTel1);
    Close();
}

void RegionConfirmations::Ask(const RegionQuestion& q)
{
    IWCheckBox4.setVisible(q.checkVisible);
    IWCheckBox4.setChecked(q.checkVisible && q.checkChecked);
    IWRegionCTI.setVisible(true);
    IWEditTel1.setVisible(q.input);
    const bool chooses = q.buttons.size() >= 3;
    IWButtonTel1.setVisible(true);
    IWButtonTel2.setVisible(chooses);
    IWButtonTel3.setVisible(true);
    if (extra_)
        extra_->setVisible(false);
    IWButtonTel1.setCaption(q.buttons.value(0));
    IWButtonTel2.setCaption(chooses ? q.buttons.value(1) : QStringLiteral("Mobile"));
    IWButtonTel3.setCaption(q.buttons.value(q.buttons.size() - 1));
    IWRegionCTI.setTop(top_dialog >= 1 && top_dialog <= kMaxTop ? top_dialog : kDefaultTop);
    IWRegionCTI.setHeight(kHeight);
    question_ = q.question;
    IWLabelTel1.setCaption(q.question);
    IWLabelTel2.setCaption(q.number);
    IWLabelTel3.setCaption(q.name);
    tip_comanda = q.command;
    // Where the browser runs no script the page opens at the region's top,
    // so the question shows whole above its focused control, wherever the
    // label stood.
    if (q.input)
        IWEditTel1.setFocus(IWRegionCTI);
    else
        IWButtonTel1.setFocus(IWRegionCTI);
}

void RegionConfirmations::Close()
{
    IWCheckBox4.setChecked(false);
    IWCheckBox4.setVisible(false);
    if (extra_)
        extra_->setVisible(false);
    IWRegionCTI.setVisible(false);
    IWRegionCTI.setHeight(0);
    IWRegionCTI.setTop(0);
    IWEditTel1.setText(QString());
    IWLabelTel2.setCaption(QString());
    IWLabelTel3.setCaption(QString());
}

void RegionConfirmations::open(const Confirmation& c)
{
    RegionQuestion q;
    q.command = c.command;
    q.question = c.question;
    q.number = c.number;
    q.name = c.contactName;
    q.buttons = c.buttons;
    q.input = c.role == Confirm::Sms;
    q.checkVisible = c.checkVisible;
    q.checkChecked = c.checkChecked;
    Ask(q);
}

void RegionConfirmations::refuse(Confirm, const QString& notice)
{
    // The question stays open with the notice above it and the text typed.
    IWLabelTel1.setCaption(notice + QLatin1Char('\n') + question_);
    IWRegionCTI.setVisible(true);
}

void RegionConfirmations::button(int which)
{
    // A text the box refused (longer than any box takes) is sent nowhere;
    // the question may still be cancelled.
    if (which != 3 && IWEditTel1.isVisible() && IWEditTel1.exceedsLength())
        return;
    // The buttons number as a dialog's would: the middle one only when shown.
    const int index = which == 1 ? 100 : which == 2 ? 101 : IWButtonTel2.isVisible() ? 102 : 101;
    webforms::DialogButtonClick click;
    click.buttonIndex = index;
    click.inputString = IWEditTel1.text();
    click.inputCheck = IWCheckBox4.isVisible() && IWCheckBox4.isChecked();
    if (answer_)
        answer_(tip_comanda, click);
    else
        Close();
}

TextActionSettings QuestionsInListColumn(TextActionSettings settings, webforms::Container& split)
{
    settings.questionColumn = &split;
    settings.questionLeft = 10;
    settings.questionWidth = 310;
    return settings;
}

TextActionPanel::TextActionPanel(webforms::Container& panel, ContactDetails& details, const FamilyPolicy& family,
                                 ActionHistory::ContactSource contact, TextActionSettings settings)
    : details_(details),
      family_(family),
      settings_(settings),
      history_(std::move(contact)),
      region_(settings.questionColumn ? *settings.questionColumn : panel,
              settings.questionColumn ? settings.questionWidth : settings.layout.editField),
      actions_(family, [this](int n) { return n >= 0 && n < kDetailFields ? details_.edit(n).text() : QString(); },
               region_, history_)
{
    for (const ActionSlotNames& n : kActionSlotNames) {
        Group& g = group(n.kind);
        for (int k = 1; k <= n.count; ++k) {
            auto label = std::make_unique<webforms::Label>(panel, QLatin1String(n.label) + QString::number(k),
                                                           ActionLabelCaption(n, k));
            webforms::Label* l = label.get();
            const ActionIcon icon{n.kind, k};
            l->onAsyncClick([this, l, icon] {
                region_.aimAt(*l);
                actions_.IconClick(icon);
            });
            l->font().underline = true;
            l->font().sizePt = 7;
            l->setCssClass(QStringLiteral("wf-action"));
            g.labels.push_back(std::move(label));
        }
    }
    for (const ValueLinkNames& v : kValueLinkNames) {
        Group& g = group(v.kind);
        for (int k = 1; k <= v.count; ++k) {
            auto link =
                std::make_unique<webforms::LinkLabel>(panel, QLatin1String(v.number) + QString::number(k), LinkKind(v.kind));
            link->setVisible(false);
            g.links.push_back(std::move(link));
        }
    }
    if (settings.questionColumn)
        region_.IWRegionCTI.setLeft(settings.questionLeft);
    region_.onAnswer([this](int command, const webforms::DialogButtonClick& click) {
        switch (command) {
        case 1:
        case 2:
        case 3: actions_.ExtensionCallButton(click); return;
        case 4: actions_.SmsButton(click); return;
        case 5: actions_.DeskDialButton(click); return;
        default: region_.Close();
        }
    });
}

TextActionPanel::~TextActionPanel() = default;

TextActionPanel::Group& TextActionPanel::group(IconKind kind) const
{
    return ForKind(kind, email_, phone_, sms_, cti_, skype_);
}

webforms::Label& TextActionPanel::label(IconKind kind, int slot) const
{
    return *group(kind).labels.at(size_t(slot - 1));
}

webforms::LinkLabel& TextActionPanel::link(IconKind kind, int slot) const
{
    return *group(kind).links.at(size_t(slot - 1));
}

void TextActionPanel::Create()
{
    const core::TIWUserSession* s = core::UserSession();
    region_.IWCheckBox4.setCaption(s ? SlotText(*s, settings_.dialExtensionSlot, QStringLiteral("Dial extension"))
                                     : QStringLiteral("Dial extension"));
    region_.tip_comanda = 0;
    region_.top_dialog = RegionConfirmations::kDefaultTop;
    region_.Close();
}

void TextActionPanel::ArataIconite(int ix)
{
    ActionIconControls c;
    for (int n = 0; n < kDetailFields; ++n)
        c.fields[size_t(n)] = &details_.edit(n);
    auto take = [](auto& labels, const Group& g) {
        for (size_t i = 0; i < labels.size() && i < g.labels.size(); ++i)
            labels[i] = g.labels[i].get();
    };
    take(c.emailLabels, email_);
    take(c.phoneLabels, phone_);
    take(c.smsLabels, sms_);
    take(c.ctiLabels, cti_);
    take(c.skypeLabels, skype_);
    for (const Group* g : {&phone_, &sms_, &email_})
        for (const auto& l : g->links)
            c.links.push_back(l.get());
    const core::TIWUserSession* s = core::UserSession();
    pages::ArataIconite(c, ix == 1, s && s->a_ModCTI, family_, settings_.layout);
    if (ix == 1)
        placeLabels();
}

void TextActionPanel::placeLabels()
{
    std::array<int, kDetailFields> used{};
    int right = 0;
    for (IconKind kind : kIconOrder) {
        Group& g = group(kind);
        for (size_t i = 0; i < g.labels.size(); ++i) {
            const int field = IconField({kind, int(i) + 1});
            const webforms::Edit& edit = details_.edit(field);
            if (edit.left() < 0 || edit.top() < 0)
                continue;
            const int x = edit.left() + settings_.layout.narrowField + settings_.gap + used[size_t(field)]++ * settings_.step;
            g.labels[i]->setBounds(x, edit.top() + 2, settings_.step - 2, kLabelHeight);
            right = std::max(right, x + settings_.step);
        }
    }
    // The questions stand over the labels too: none may show beside the
    // region, which still ends inside the side that holds it, its frame
    // whole.
    webforms::Region& r = region_.IWRegionCTI;
    if (!settings_.questionColumn) {
        const int wanted = std::max(settings_.layout.editField, right - r.left());
        const webforms::Control* side = r.parent().asControl();
        const int room = (side ? side->width() : r.owningForm().width()) - r.left();
        r.setWidth(room > 0 ? std::min(wanted, room) : wanted);
    }
}

void TextActionPanel::FillValues(const QStringList& columns)
{
    const core::TIWUserSession* s = core::UserSession();
    const QString pause = s ? s->a_PauseDial : QStringLiteral(",");
    const bool dial = settings_.dialStringLinks;
    for (size_t i = 0; i < kPhoneFields.size(); ++i) {
        const QString v = columns.value(kPhoneFields[i]);
        phone_.links[i]->setValue(dial ? VerificaNumar(v, pause) : VerificaNumarGSM(v, pause));
    }
    for (size_t i = 0; i < kEmailFields.size(); ++i)
        email_.links[i]->setValue(columns.value(kEmailFields[i]));
    for (size_t i = 0; i < kMobileFields.size(); ++i) {
        const QString v = columns.value(kMobileFields[i]);
        sms_.links[i]->setValue(dial ? VerificaNumar(v, pause) : VerificaNumarSMS(v));
    }
}

TextClearRegion::TextClearRegion(webforms::Container& parent, int width, RegionConfirmations& confirmations)
    : TextMessageRegion(parent, width),
      IWButtonErr1(IWRegionErr, QStringLiteral("IWButtonErr1"), QString::fromUtf8("Șterge")),
      IWButtonErr2(IWRegionErr, QStringLiteral("IWButtonErr2"), QString::fromUtf8("Închide")),
      confirmations_(confirmations)
{
    IWButtonErr1.setBounds(5, kButtonTop, 120, 30);
    IWButtonErr2.setBounds(135, kButtonTop, 120, 30);
    IWButtonErr1.onClick([this] {
        if (confirmations_.tip_comanda == kCommand && clear_)
            clear_();
        confirmations_.tip_comanda = 0;
        Hide();
    });
    IWButtonErr2.onAsyncClick([this] {
        confirmations_.tip_comanda = 0;
        Hide();
    });
}

void TextClearRegion::Prepare(const QString& heading, const QString& clear, const QString& close)
{
    heading_ = heading;
    IWButtonErr1.setCaption(clear);
    IWButtonErr2.setCaption(close);
}

void TextClearRegion::Ask(const QString& question)
{
    question_ = question;
    confirmations_.IWRegionCTI.setTag(1);
}

void TextClearRegion::Render()
{
    if (confirmations_.IWRegionCTI.tag() != 1)
        return;
    confirmations_.IWRegionCTI.setTag(0);
    confirmations_.tip_comanda = kCommand;
    ShowMessage(heading_, question_, QString());
    IWButtonErr1.setFocus();
}

RegionClearQuestion::RegionClearQuestion(RegionConfirmations& confirmations)
    : IWButtonTel4(confirmations.IWRegionCTI, QStringLiteral("IWButtonTel4"), QString::fromUtf8("Șterge")),
      confirmations_(confirmations)
{
    IWButtonTel4.setBounds(confirmations.IWButtonTel1.left(), confirmations.IWButtonTel1.top(),
                           confirmations.IWButtonTel1.width(), confirmations.IWButtonTel1.height());
    IWButtonTel4.setVisible(false);
    confirmations.setExtraButton(&IWButtonTel4);
    IWButtonTel4.onClick([this] {
        if (confirmations_.tip_comanda == kCommand && clear_)
            clear_();
        confirmations_.tip_comanda = 0;
        confirmations_.Close();
    });
}

void RegionClearQuestion::Prepare(const QString& heading, const QString& clear, const QString&)
{
    heading_ = heading;
    IWButtonTel4.setCaption(clear);
}

void RegionClearQuestion::Ask(const QString& question)
{
    question_ = question;
    confirmations_.IWRegionCTI.setTag(1);
}

void RegionClearQuestion::Render()
{
    RegionConfirmations& r = confirmations_;
    if (r.IWRegionCTI.tag() != 1)
        return;
    r.IWRegionCTI.setTag(0);
    r.tip_comanda = kCommand;
    r.IWRegionCTI.setVisible(true);
    r.IWLabelTel1.setCaption(heading_);
    for (webforms::Control* c : std::initializer_list<webforms::Control*>{&r.IWEditTel1, &r.IWButtonTel1,
                                                                         &r.IWButtonTel2, &r.IWCheckBox4})
        c->setVisible(false);
    r.IWButtonTel3.setCaption(CallLogController::Text(28));
    r.IWButtonTel3.setVisible(true);
    IWButtonTel4.setVisible(true);
    IWButtonTel4.setFocus();
    r.IWRegionCTI.setTop(RegionConfirmations::kDefaultTop);
    r.IWRegionCTI.setHeight(RegionConfirmations::kHeight);
    r.IWLabelTel2.setCaption(question_);
    r.IWLabelTel3.setCaption(QString());
}

}  // namespace vandrel::pages
