#include "message_region.h"

#include "shared/frames/phone_frame.h"

namespace vandrel::pages {

TextMessageRegion::TextMessageRegion(webforms::Container& parent, int width, const QString& region,
                                     const QString& labelStem)
    : IWRegionErr(parent, region),
      IWLabelErr1(IWRegionErr, labelStem + QLatin1Char('1')),
      IWLabelErr2(IWRegionErr, labelStem + QLatin1Char('2')),
      IWLabelErr3(IWRegionErr, labelStem + QLatin1Char('3'))
{
    IWRegionErr.setBounds(10, 0, width - 20, 0);
    IWRegionErr.setColor(kQuestionBackground);
    IWRegionErr.setCssClass(QLatin1String(kQuestionClass));
    IWRegionErr.setZIndex(2);
    IWRegionErr.setVisible(false);
    IWLabelErr1.setBounds(5, 8, width - 30, 20);
    IWLabelErr1.font().bold = true;
    IWLabelErr1.font().color = webforms::Color::rgb(0xB00000);
    IWLabelErr2.setBounds(5, 36, width - 30, 60);
    IWLabelErr3.setBounds(5, 100, width - 30, 36);
}

void TextMessageRegion::ShowMessage(const QString& title, const QString& text, const QString& contact)
{
    IWLabelErr1.setCaption(title);
    IWLabelErr2.setCaption(text);
    IWLabelErr3.setCaption(contact);
    IWRegionErr.setVisible(true);
    IWRegionErr.setTop(22);
    IWRegionErr.setHeight(180);
}

void TextMessageRegion::HideMessage()
{
    IWRegionErr.setVisible(false);
    IWRegionErr.setTop(0);
    IWRegionErr.setHeight(0);
}

}  // namespace vandrel::pages
