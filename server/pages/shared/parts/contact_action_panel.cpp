#include "contact_action_panel.h"

#include "shared/logic/number_preparation.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

#include "webforms/html.h"
#include "webforms/input_controls.h"

namespace vandrel::pages {

namespace {

constexpr int kLabelHeight = 12;

}  // namespace

ActionPanelSettings CallLogPanelSettings(const FamilyPolicy& family, ActionPanelSettings s)
{
    s.deskDialName = QStringLiteral("TIWAdvMessageDialog2");
    s.dialExtensionSlot = 71;
    if (family.callLogShortPhoneNames)
        s.deskPhoneNames = {QStringLiteral("Deskphone"), QStringLiteral("Softphone"), QStringLiteral("Mobile")};
    s.ctiIconsAlways = family.callLogCtiIconsAlways;
    s.fieldPopupFixedClose = family.callLogFieldPopupFixedClose;
    return s;
}

FieldPopups::FieldPopups(webforms::Container& panel)
    : TIWIPhonePopup1(panel, QStringLiteral("TIWIPhonePopup1"), kFieldPopupButtons),
      TIWIPhonePopup2(panel, QStringLiteral("TIWIPhonePopup2"), kKindChooserButtons),
      TIWIPhonePopup3(panel, QStringLiteral("TIWIPhonePopup3"), kMenuButtons)
{
}

ContactActionPanel::ContactActionPanel(webforms::Container& panel, webforms::Container& form, ContactDetails& details,
                                       const FamilyPolicy& family, ActionHistory::ContactSource contact,
                                       ActionPanelSettings settings)
    : popupControls_(settings.popups ? std::make_unique<FieldPopups>(panel) : nullptr),
      deskDial(form, settings.deskDialName),
      TIWAdvMessageDialog3(form, QStringLiteral("TIWAdvMessageDialog3")),
      TIWAdvMessageDialog4(form, QStringLiteral("TIWAdvMessageDialog4")),
      details_(details),
      family_(family),
      settings_(std::move(settings)),
      history_(std::move(contact)),
      confirmations_(deskDial, TIWAdvMessageDialog4, TIWAdvMessageDialog3),
      actions_(family, [this](int n) { return n >= 0 && n < kDetailFields ? details_.edit(n).text() : QString(); },
               confirmations_, history_, settings_.deskPhoneNames)
{
    build(panel);

    deskDial.onAsyncButtonClick([this](const webforms::DialogButtonClick& c) { actions_.DeskDialButton(c); });
    TIWAdvMessageDialog3.setInput(webforms::MessageDialog::Input::Text);
    TIWAdvMessageDialog3.onAsyncButtonClick([this](const webforms::DialogButtonClick& c) { actions_.SmsButton(c); });
    TIWAdvMessageDialog4.onAsyncButtonClick(
        [this](const webforms::DialogButtonClick& c) { actions_.ExtensionCallButton(c); });

    if (!popupControls_)
        return;
    FieldPopups& p = *popupControls_;
    popups_.emplace(details.edits(), p.TIWIPhonePopup1, p.TIWIPhonePopup2, p.TIWIPhonePopup3, actions_,
                    PopupOptions{family.faceTime, settings_.fieldPopupFixedClose});
    p.TIWIPhonePopup1.onAsyncButtonClick([this](int i) { popups_->FieldPopupButton(i); });
    p.TIWIPhonePopup2.onAsyncButtonClick([this](int i) { popups_->KindChosen(i); });
    p.TIWIPhonePopup3.onAsyncButtonClick([this](int i) { popups_->MenuButton(i); });
    details_.edit(kNameField).onAsyncClick([this] { popups_->NameClick(); });
    for (int n = 4; n <= kSkypeField; ++n)
        details_.edit(n).onAsyncClick([this, n] { popups_->FieldClick(n); });
}

ContactActionPanel::~ContactActionPanel() = default;

ContactActionPanel::Slots& ContactActionPanel::group(IconKind kind) const
{
    return ForKind(kind, email_, phone_, sms_, cti_, skype_);
}

void ContactActionPanel::build(webforms::Container& panel)
{
    for (const ActionSlotNames& n : kActionSlotNames) {
        Slots& s = group(n.kind);
        for (int k = 1; k <= n.count; ++k) {
            const QString number = QString::number(k);
            auto image = std::make_unique<webforms::Image>(panel, QLatin1String(n.image) + number);
            auto label =
                std::make_unique<webforms::Label>(panel, QLatin1String(n.label) + number, ActionLabelCaption(n, k));
            const ActionIcon icon{n.kind, k};
            image->onAsyncClick([this, icon] { actions_.IconClick(icon); });
            label->onAsyncClick([this, icon] { actions_.IconClick(icon); });
            label->font().sizePt = 6;
            label->setTextAlign(webforms::TextAlign::Center);
            s.images.push_back(std::move(image));
            s.labels.push_back(std::move(label));
        }
    }
    // The plain links and the number labels the panel fills; the pages here
    // keep them hidden, so that every action goes through the history.
    if (!settings_.valueLinks)
        return;
    for (const ValueLinkNames& v : kValueLinkNames) {
        Slots& s = group(v.kind);
        for (int k = 1; k <= v.count; ++k) {
            auto number = std::make_unique<webforms::LinkLabel>(panel, QLatin1String(v.number) + QString::number(k),
                                                                LinkKind(v.kind));
            auto link = std::make_unique<webforms::HtmlLabel>(panel, QLatin1String(v.html) + QString::number(k));
            number->setVisible(false);
            link->setVisible(false);
            s.numbers.push_back(std::move(number));
            s.links.push_back(std::move(link));
        }
    }
}

webforms::Image& ContactActionPanel::image(IconKind kind, int slot) const
{
    return *group(kind).images.at(size_t(slot - 1));
}

webforms::Label& ContactActionPanel::label(IconKind kind, int slot) const
{
    return *group(kind).labels.at(size_t(slot - 1));
}

webforms::LinkLabel& ContactActionPanel::numberLabel(IconKind kind, int slot) const
{
    return *group(kind).numbers.at(size_t(slot - 1));
}

webforms::HtmlLabel& ContactActionPanel::linkLabel(IconKind kind, int slot) const
{
    return *group(kind).links.at(size_t(slot - 1));
}

void ContactActionPanel::Create()
{
    const core::TIWUserSession* s = core::UserSession();
    auto text = [s](int slot, const char* fallback) {
        return s ? SlotText(*s, slot, QLatin1String(fallback)) : QLatin1String(fallback);
    };
    const QString dial = text(kSlotDial, "Dial");
    const QString dialExtension = text(settings_.dialExtensionSlot, "Dial extension");
    for (webforms::MessageDialog* d : {&deskDial, &TIWAdvMessageDialog4}) {
        d->setCaption(dial);
        d->setVerificationText(dialExtension);
    }
    TIWAdvMessageDialog3.setCaption(text(kSlotSendSms, "Send SMS"));
    if (popups_)
        popups_->Create();
}

ActionIconControls ContactActionPanel::iconControls() const
{
    ActionIconControls c;
    for (int n = 0; n < kDetailFields; ++n)
        c.fields[size_t(n)] = &details_.edit(n);
    auto take = [](auto& images, auto& labels, const Slots& s) {
        for (size_t i = 0; i < images.size() && i < s.images.size(); ++i) {
            images[i] = s.images[i].get();
            labels[i] = s.labels[i].get();
        }
    };
    take(c.emailImages, c.emailLabels, email_);
    take(c.phoneImages, c.phoneLabels, phone_);
    take(c.smsImages, c.smsLabels, sms_);
    take(c.ctiImages, c.ctiLabels, cti_);
    take(c.skypeImages, c.skypeLabels, skype_);
    for (const Slots* s : {&phone_, &sms_, &email_}) {
        for (const auto& n : s->numbers)
            c.links.push_back(n.get());
        for (const auto& l : s->links)
            c.links.push_back(l.get());
    }
    return c;
}

void ContactActionPanel::placeIcons()
{
    // Beside each field, in the order e-mail, phone, SMS, CTI, Skype; a
    // field placed by the flow of the page leaves its icons to the flow too.
    std::array<int, kDetailFields> used{};
    for (IconKind kind : kIconOrder) {
        Slots& s = group(kind);
        for (size_t i = 0; i < s.images.size(); ++i) {
            const int field = IconField({kind, int(i) + 1});
            const webforms::Edit& edit = details_.edit(field);
            if (edit.left() < 0 || edit.top() < 0)
                continue;
            const IconPlacement& p = settings_.icons;
            const int x = edit.left() + settings_.layout.narrowField + p.gap + used[size_t(field)]++ * p.step;
            const int top = edit.top() - p.rise;
            s.images[i]->setBounds(x, top, p.size, p.size);
            s.labels[i]->setBounds(x - (p.step - p.size) / 2, top + p.size, p.step, kLabelHeight);
        }
    }
}

void ContactActionPanel::ArataIconite(int ix)
{
    const core::TIWUserSession* s = core::UserSession();
    pages::ArataIconite(iconControls(), ix == 1, settings_.ctiIconsAlways || (s && s->a_ModCTI), family_,
                        settings_.layout);
    if (ix == 1)
        placeIcons();
}

void ContactActionPanel::ClosePopups()
{
    if (popups_)
        popups_->CloseAll();
}

void ContactActionPanel::Render()
{
    if (popups_)
        popups_->Reset();
}

QString ContactActionPanel::LinkHtml(const QString& target, const QString& icon)
{
    return QStringLiteral("<a href=\"") + webforms::htmlEscape(target) + QStringLiteral("\"> <img src=\"") +
           webforms::htmlEscape(icon) + QStringLiteral("\" /></a>");
}

void ContactActionPanel::FillValues(const QStringList& columns)
{
    if (!settings_.valueLinks)
        return;
    const core::TIWUserSession* s = core::UserSession();
    const QString pause = s ? s->a_PauseDial : QStringLiteral(",");
    const QString pictures = family_.pictures;
    for (size_t i = 0; i < kPhoneFields.size(); ++i) {
        const QString number = VerificaNumarGSM(columns.value(kPhoneFields[i]), pause);
        phone_.numbers[i]->setValue(number);
        phone_.links[i]->setHtml(LinkHtml(QStringLiteral("tel:") + VerificaNumarGSM(number, pause),
                                          pictures + QStringLiteral("icon_phone.png")));
    }
    for (size_t i = 0; i < kEmailFields.size(); ++i) {
        const QString address = columns.value(kEmailFields[i]);
        email_.numbers[i]->setValue(address);
        email_.links[i]->setHtml(
            LinkHtml(QStringLiteral("mailto:") + address, pictures + QStringLiteral("icon_mail.png")));
    }
    for (size_t i = 0; i < kMobileFields.size(); ++i) {
        const QString number = VerificaNumarSMS(columns.value(kMobileFields[i]));
        sms_.numbers[i]->setValue(number);
        sms_.links[i]->setHtml(
            LinkHtml(QStringLiteral("sms:") + VerificaNumarSMS(number), pictures + QStringLiteral("icon_SMS.png")));
    }
}

void ContactActionPanel::ClearLinks()
{
    const QString pictures = family_.pictures;
    for (const auto& l : phone_.links)
        l->setHtml(LinkHtml(QStringLiteral("tel:"), pictures + QStringLiteral("icon_phone.png")));
    for (const auto& l : email_.links)
        l->setHtml(LinkHtml(QStringLiteral("mailto:"), pictures + QStringLiteral("icon_mail.png")));
    for (const auto& l : sms_.links)
        l->setHtml(LinkHtml(QStringLiteral("sms:"), pictures + QStringLiteral("icon_SMS.png")));
}

}  // namespace vandrel::pages
