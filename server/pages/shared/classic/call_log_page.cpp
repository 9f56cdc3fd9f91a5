#include "call_log_page.h"

#include "shared/classic/split_agenda_page.h"
#include "shared/frames/classic_frame.h"
#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"

#include "webforms/form.h"

namespace vandrel::pages {

namespace {

constexpr int kSlotTitle = 70;

}  // namespace

ClassicCallLogPage::ClassicCallLogPage(const FamilyPolicy& family, webforms::Form& form, bool split,
                                       const ActionPanelSettings& settings)
    : ClassicCallLogPage(family, form, split, &settings, nullptr)
{
}

ClassicCallLogPage::ClassicCallLogPage(const FamilyPolicy& family, webforms::Form& form,
                                       const TextActionSettings& settings, bool split)
    : ClassicCallLogPage(family, form, split, nullptr, &settings)
{
}

ClassicCallLogPage::ClassicCallLogPage(const FamilyPolicy& family, webforms::Form& form, bool split,
                                       const ActionPanelSettings* settings, const TextActionSettings* textSettings)
    : regionSplit(form, split ? QStringLiteral("TIWIPhoneRegionSplit") : QStringLiteral("IWRegionSplit")),
      TIWIPhoneHeader1(split ? static_cast<webforms::Container&>(form) : regionSplit,
                       QStringLiteral("TIWIPhoneHeader1")),
      backButton(split ? nullptr : std::make_unique<webforms::Button>(regionSplit, QStringLiteral("BackButton"))),
      headerRegion(split ? std::make_unique<webforms::Region>(form, QStringLiteral("IWRegionHeader")) : nullptr),
      headerLabel(split ? std::make_unique<webforms::Label>(*headerRegion, QStringLiteral("IWLabelHeader"),
                                                            QStringLiteral("Istoric evenimente"))
                        : nullptr),
      IWRegionLeft(regionSplit, QStringLiteral("IWRegionLeft")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      IWRegionRight(regionSplit, QStringLiteral("IWRegionRight")),
      edgeStrip(split ? std::make_unique<webforms::GradientBar>(IWRegionRight, QStringLiteral("TIWGradient2"))
                      : nullptr),
      TIWAdvImageUp(split ? IWRegionRight : IWRegionLeft, QStringLiteral("TIWAdvImageUp")),
      TIWAdvImageDown(split ? IWRegionRight : IWRegionLeft, QStringLiteral("TIWAdvImageDown")),
      TIWIPhoneButton1(IWRegionRight, QStringLiteral("TIWIPhoneButton1"), QStringLiteral("Reapel")),
      TIWIPhoneMenu1(regionSplit, QStringLiteral("TIWIPhoneMenu1")),
      clearDialog(settings ? std::make_unique<webforms::MessageDialog>(form, QStringLiteral("TIWAdvMessageDialog1"))
                           : nullptr),
      IWTimerRefresh(form, QStringLiteral("IWTimerRefresh")),
      details_(fields, IWRegionRight),
      panel_(settings ? std::make_unique<ContactActionPanel>(
                            IWRegionRight, form, details_, family, [this] { return callLog_.SelectedContact(); },
                            *settings)
                      : nullptr),
      textPanel_(textSettings ? std::make_unique<TextActionPanel>(
                                    IWRegionRight, details_, family, [this] { return callLog_.SelectedContact(); },
                                    split ? QuestionsInListColumn(*textSettings, regionSplit) : *textSettings)
                              : nullptr),
      clearRegion(textPanel_ && !split ? std::make_unique<TextClearRegion>(IWRegionLeft, kClassicContentWidth,
                                                                           textPanel_->region())
                                       : nullptr),
      regionClear(textPanel_ && split ? std::make_unique<RegionClearQuestion>(textPanel_->region()) : nullptr),
      view_([&]() -> std::unique_ptr<ClassicCallLogView> {
          if (split) {
              return std::make_unique<ClassicSplitCallLogView>(
                  family,
                  ClassicCallLogControls{*headerLabel, nullptr, IWRegionLeft, IWRegionRight, TIWIPhoneList1,
                                         TIWAdvImageUp, TIWAdvImageDown, TIWIPhoneMenu1},
                  textSettings != nullptr);
          }
          return std::make_unique<ClassicCallLogView>(
              family, ClassicCallLogControls{TIWIPhoneHeader1, backButton.get(), IWRegionLeft, IWRegionRight,
                                             TIWIPhoneList1, TIWAdvImageUp, TIWAdvImageDown, TIWIPhoneMenu1});
      }()),
      callLog_(family,
               CallLogControls{TIWIPhoneButton1, backButton.get(), clearDialog.get(),
                               clearRegion ? static_cast<ClearQuestion*>(clearRegion.get()) : regionClear.get()},
               *view_, details_, panel())
{
    details_.setActions(&panel());
    details_.PregatireDate(2);
    for (webforms::Image* arrow : {&TIWAdvImageUp, &TIWAdvImageDown})
        arrow->setZIndex(1);
    TIWIPhoneMenu1.setHorizontal(true);
    SetUpRefreshTimer(IWTimerRefresh);
    bindEvents();
}

CallLogActions& ClassicCallLogPage::panel()
{
    if (panel_)
        return *panel_;
    return *textPanel_;
}

void ClassicCallLogPage::LayOutPhone(int width, int sideLeft)
{
    constexpr int height = kPhoneHeight;
    constexpr int sideHeight = 1188;
    constexpr int kMenuHeight = 48;
    regionSplit.setBounds(kClassicContentLeft, 0, width, height);
    LayOutHeaderBar(TIWIPhoneHeader1, width);
    TIWIPhoneHeader1.setCaption(QStringLiteral("Istoric evenimente"));
    PlaceHeaderButton(*backButton, 12, 85);
    backButton->setVisible(false);

    // The list with the scroll pictures over its right edge.
    IWRegionLeft.setBounds(sideLeft, kListHeaderHeight + 1, width, sideHeight);
    TIWIPhoneList1.setBounds(0, 0, 300, sideHeight - 4);
    TIWAdvImageUp.setBounds(294, 1, 24, 32);
    TIWAdvImageDown.setBounds(294, 41, 24, 32);

    // The contact, in the list's place.
    IWRegionRight.setBounds(sideLeft, kListHeaderHeight + 1, width, sideHeight);
    IWRegionRight.setVisible(false);

    TIWIPhoneMenu1.setBounds(0, height - kMenuHeight, width, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 7;
}

void ClassicCallLogPage::LayOutWide(int width, int height, int recallLeft)
{
    constexpr int kLeftWidth = 330;
    constexpr int kMenuHeight = 48;
    LayOutHeaderBar(TIWIPhoneHeader1, width);
    PlaceHeaderLabel(*headerRegion, *headerLabel, 150, width - 300);
    const int splitHeight = height - kListHeaderHeight;
    regionSplit.setBounds(0, kListHeaderHeight, width, splitHeight);
    const int sideHeight = splitHeight - kMenuHeight;

    IWRegionLeft.setBounds(0, 0, kLeftWidth, sideHeight);
    TIWIPhoneList1.setBounds(10, 0, 310, sideHeight);

    IWRegionRight.setBounds(kLeftWidth, 0, width - kLeftWidth, sideHeight);
    LayOutWideContact(*edgeStrip, TIWAdvImageUp, TIWAdvImageDown, fields, sideHeight);
    TIWIPhoneButton1.setBounds(recallLeft, 27, 107, 25);

    TIWIPhoneMenu1.setBounds(0, sideHeight, width, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 8;
}

void ClassicCallLogPage::bindEvents()
{
    TIWIPhoneMenu1.onItemClick([this](int item) { Contained([&] { callLog_.MenuClick(item); }); });
    TIWIPhoneList1.onItemClick([this](int item) {
        if (clearRegion)
            clearRegion->Hide();
        Contained([&] { callLog_.EntryClick(item); });
    });
    if (backButton) {
        backButton->onClick([this] {
            if (textPanel_ && textPanel_->region().isOpen())
                textPanel_->region().Close();
            Contained([this] { callLog_.Back(); });
        });
    }
    TIWAdvImageUp.onClick([this] { Contained([this] { callLog_.Scroll(false); }); });
    TIWAdvImageDown.onClick([this] { Contained([this] { callLog_.Scroll(true); }); });
    TIWIPhoneButton1.onAsyncClick([this] {
        // A confirmation the recall asks opens at the top of the details.
        if (textPanel_)
            textPanel_->region().top_dialog = RegionConfirmations::kDefaultTop;
        Contained([this] { callLog_.Recall(); });
    });
    if (clearDialog) {
        clearDialog->onButtonClick([this](const webforms::DialogButtonClick& c) {
            Contained([&] { callLog_.ClearDialogButton(c.buttonIndex); });
        });
    }
    if (clearRegion)
        clearRegion->onClear([this] { Contained([this] { callLog_.ClearDialogButton(100); }); });
    if (regionClear)
        regionClear->onClear([this] { Contained([this] { callLog_.ClearDialogButton(100); }); });
}

void ClassicCallLogPage::CreateCallLog()
{
    if (!core::StartPageCreate(10))
        return;
    Contained([this] { callLog_.Create(); });
    StartRefreshTimer(IWTimerRefresh);
}

void ClassicCallLogPage::RenderCallLog(webforms::Form& form)
{
    SetSlotTitle(form, kSlotTitle, CallLogController::SlotFallback(kSlotTitle));
    callLog_.Render();
}

}  // namespace vandrel::pages
