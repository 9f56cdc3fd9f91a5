#include "user_fields_panel.h"

namespace vandrel::pages {

UserFieldsPanel::UserFieldsPanel(webforms::Container& form, const QString& regionName)
    : fieldsRegion(form, regionName),
      IWLabel1(fieldsRegion, QStringLiteral("IWLabel1")),
      IWLabel2(fieldsRegion, QStringLiteral("IWLabel2")),
      IWLabel3(fieldsRegion, QStringLiteral("IWLabel3")),
      IWLabel4(fieldsRegion, QStringLiteral("IWLabel4")),
      IWLabel5(fieldsRegion, QStringLiteral("IWLabel5")),
      IWLabel6(fieldsRegion, QStringLiteral("IWLabel6")),
      IWLabel7(fieldsRegion, QStringLiteral("IWLabel7")),
      IWLabel8(fieldsRegion, QStringLiteral("IWLabel8")),
      IWEdit0(fieldsRegion, QStringLiteral("IWEdit0")),
      IWEdit1(fieldsRegion, QStringLiteral("IWEdit1")),
      IWEdit2(fieldsRegion, QStringLiteral("IWEdit2")),
      IWEdit3(fieldsRegion, QStringLiteral("IWEdit3")),
      IWEdit4(fieldsRegion, QStringLiteral("IWEdit4")),
      IWEdit5(fieldsRegion, QStringLiteral("IWEdit5")),
      IWEdit6(fieldsRegion, QStringLiteral("IWEdit6")),
      IWEdit7(fieldsRegion, QStringLiteral("IWEdit7")),
      IWCheckBox1(fieldsRegion, QStringLiteral("IWCheckBox1")),
      IWCheckBox2(fieldsRegion, QStringLiteral("IWCheckBox2")),
      IWCheckBox3(fieldsRegion, QStringLiteral("IWCheckBox3")),
      IWCheckBox4(fieldsRegion, QStringLiteral("IWCheckBox4")),
      IWCheckBox5(fieldsRegion, QStringLiteral("IWCheckBox5")),
      IWCheckBox6(fieldsRegion, QStringLiteral("IWCheckBox6")),
      IWCheckBox7(fieldsRegion, QStringLiteral("IWCheckBox7")),
      IWCheckBox8(fieldsRegion, QStringLiteral("IWCheckBox8")),
      IWCheckBox9(fieldsRegion, QStringLiteral("IWCheckBox9"))
{
}

std::array<webforms::Edit*, 8> UserFieldsPanel::edits()
{
    return {&IWEdit0, &IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6, &IWEdit7};
}

std::array<webforms::CheckBox*, 9> UserFieldsPanel::boxes()
{
    return {&IWCheckBox1, &IWCheckBox2, &IWCheckBox3, &IWCheckBox4, &IWCheckBox5,
            &IWCheckBox6, &IWCheckBox7, &IWCheckBox8, &IWCheckBox9};
}

std::array<webforms::Control*, 8> UserFieldsPanel::captions()
{
    return {&IWLabel1, &IWLabel2, &IWLabel3, &IWLabel4, &IWLabel5, &IWLabel6, &IWLabel7, &IWLabel8};
}

void UserFieldsPanel::LayOutUserFields(int left, int top, int width)
{
    const std::array<webforms::Label*, 8> labels{&IWLabel1, &IWLabel2, &IWLabel3, &IWLabel4,
                                                 &IWLabel5, &IWLabel6, &IWLabel7, &IWLabel8};
    const std::array<webforms::Edit*, 8> fields = edits();
    int y = top;
    auto field = [&](size_t i) {
        webforms::Label* label = labels[i];
        label->setBounds(left, y, width, 16);
        label->font().bold = true;
        label->font().sizePt = 9;
        fields[i]->setBounds(left, y + 16, width, 28);
        y += 50;
    };
    for (size_t i = 0; i < 6; ++i)
        field(i);
    const std::array<webforms::CheckBox*, 9> checks = boxes();
    for (size_t i = 0; i < 7; ++i) {
        checks[i]->setBounds(left, y, width, 24);
        y += 28;
    }
    field(6);
    field(7);
    for (size_t i = 7; i < 9; ++i) {
        checks[i]->setBounds(left, y, width, 24);
        y += 28;
    }
}

}  // namespace vandrel::pages
