#include "contact_details.h"

#include "contact_record.h"

#include "shared/logic/phonebook_list.h"

#include "webforms/basic_controls.h"
#include "webforms/html.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/session.h"

namespace vandrel::pages {

namespace {

const webforms::Color kWhiteSmoke = webforms::Color::rgb(0xF5F5F5);
const QString kFocusClass = QStringLiteral("vd-focus");
const QString kNoFocusClass = QStringLiteral("vd-nofocus");

// Fields whose click opens an action while they are read-only.
bool opensActions(int k)
{
    return k == 0 || (k >= 4 && k <= 17);
}

}  // namespace

const std::array<const char*, 20> ContactDetails::kLabelTexts = {
    "Name",          "Company",          "Department",       "Job title",        "Company e-mail 1",
    "Company phone 1", "Company mobile 1", "Company e-mail 2", "Company phone 2", "Company mobile 2",
    "Company fax",   "Private e-mail 1", "Private phone 1",  "Private mobile 1", "Private e-mail 2",
    "Private phone 2", "Private mobile 2", "Private fax",     "Skype",            "Note"};

ContactFieldControls::ContactFieldControls(webforms::Container& parent)
{
    for (size_t k = 0; k < labels_.size(); ++k)
        labels_[k] = std::make_unique<webforms::Label>(parent, QStringLiteral("IWLabel%1").arg(k));
    for (size_t k = 0; k < edits_.size(); ++k)
        edits_[k] = std::make_unique<webforms::Edit>(parent, QStringLiteral("IWEdit%1").arg(k));
}

ContactFieldControls::~ContactFieldControls() = default;

std::array<webforms::Label*, 20> ContactFieldControls::labels() const
{
    std::array<webforms::Label*, 20> out;
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = labels_[k].get();
    return out;
}

std::array<webforms::Edit*, 20> ContactFieldControls::edits() const
{
    std::array<webforms::Edit*, 20> out;
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = edits_[k].get();
    return out;
}

void ContactFieldControls::LayOut(int top)
{
    for (int k = 0; k < 20; ++k) {
        webforms::Label& l = label(k);
        l.setBounds(10, top + k * 52, 300, 16);
        l.font().bold = true;
        l.font().sizePt = 9;
        edit(k).setBounds(10, top + 16 + k * 52, 300, 30);
    }
}

ContactDetails::ContactDetails(const ContactFieldControls& fields, webforms::Control& scrollRegion)
    : ContactDetails(fields.labels(), fields.edits(), scrollRegion)
{
}

ContactDetails::ContactDetails(std::array<webforms::Label*, 20> labels, std::array<webforms::Edit*, 20> edits,
                               webforms::Control& scrollRegion)
    : labels_(labels), edits_(edits), scrollRegion_(scrollRegion)
{
    for (size_t k = 0; k < edits_.size(); ++k) {
        webforms::Edit* e = edits_[k];
        e->setReadOnly(true);
        e->setColor(kWhiteSmoke);
        // The browser stops typing at the column's length.
        e->setMaxLength(kContactSizes[k]);
    }
}

int ContactDetails::FieldOverColumn(const std::vector<int>& columns) const
{
    for (int k : columns) {
        if (k >= 0 && k < int(edits_.size()) && edits_[size_t(k)]->exceedsLength())
            return k;
    }
    return -1;
}

QString ContactDetails::FieldName(int k) const
{
    return labels_.at(size_t(k))->caption();
}

QString ContactDetails::FocusStyle()
{
    // The edits carry their background inline; the focus colour must win.
    return QStringLiteral("<style>.wf-edit.vd-focus:focus{background-color:#87CEFA !important;outline:none}"
                          ".wf-edit.vd-nofocus:focus{outline:none}</style>");
}

void ContactDetails::SetLabels(const std::array<QString, 101>& pageTexts)
{
    for (int k = 0; k < 20; ++k) {
        const QString& text = pageTexts[size_t(k + 1)];
        labels_[size_t(k)]->setCaption(text.isEmpty() ? QLatin1String(kLabelTexts[size_t(k)]) : text);
    }
}

void ContactDetails::Fill(const QStringList& columns, const QString& key)
{
    for (int k = 0; k < 20; ++k)
        edits_[size_t(k)]->setText(columns.value(k));
    remembered_.nsx_customer = edits_[0]->text();
    remembered_.csx_customer = edits_[1]->text();
    remembered_.idx_record = key;
    if (actions_)
        actions_->FillValues(columns.mid(0, 20));
    ScrollToTop();
}

const QStringList* ContactDetails::ShowListItem(const webforms::PhoneList& list)
{
    if (actions_)
        actions_->ClosePopups();
    int index = list.selectedIndex();
    if (index >= 0 && index < list.count() && list.items()[size_t(index)].section)
        ++index;
    if (index >= 0 && index < list.count()) {
        const QStringList& data = list.items()[size_t(index)].data;
        if (data.size() >= kContactDataSize) {
            Fill(data, data.at(kDataKey));
            return &data;
        }
    }
    ScrollToTop();
    return nullptr;
}

void ContactDetails::ShowTypedValues()
{
    if (!actions_)
        return;
    const ContactFields f = Fields();
    actions_->FillValues(QStringList(f.begin(), f.end()));
}

void ContactDetails::PregatireDate(int ix)
{
    switch (ix) {
    case 0:
        for (webforms::Edit* e : edits_)
            e->setText({});
        break;
    case 1:
        for (int k = 0; k < 20; ++k) {
            webforms::Edit* e = edits_[size_t(k)];
            e->setReadOnly(false);
            if (k < 19)
                e->setColor(kWhiteSmoke);
            e->setCssClass(kFocusClass);
        }
        break;
    case 2:
        for (int k = 0; k < 20; ++k) {
            webforms::Edit* e = edits_[size_t(k)];
            e->setReadOnly(true);
            e->setColor(kWhiteSmoke);
            e->setCssClass(opensActions(k) ? kFocusClass : kNoFocusClass);
        }
        break;
    default: break;
    }
}

ContactFields ContactDetails::Fields() const
{
    ContactFields f;
    for (int k = 0; k < 20; ++k)
        f[size_t(k)] = edits_[size_t(k)]->text();
    return f;
}

bool ContactDetails::isEditable() const
{
    return !edits_[0]->isReadOnly();
}

void ContactDetails::ScrollToTop()
{
    webforms::Session* s = webforms::Session::current();
    if (s && s->isServing())
        s->addScript(QStringLiteral("(function(){var e=document.getElementById(") +
                     webforms::jsString(scrollRegion_.name()) + QStringLiteral(");if(e)e.scrollTop=0;})();"));
}

}  // namespace vandrel::pages
