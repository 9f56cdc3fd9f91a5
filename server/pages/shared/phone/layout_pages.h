#pragma once

// The ten pages of the one-region phone layout (iPhone, Android phone): each
// is made with its form's class name, its family's policy and the few layout
// values that differ (PhoneLayout). A family's page classes only name them.

#include "shared/frames/phone_frame.h"
#include "shared/logic/agenda_controller.h"
#include "shared/logic/call_log.h"
#include "shared/logic/contact_details.h"
#include "shared/logic/user_settings.h"
#include "shared/logic/users_controller.h"
#include "shared/parts/contact_action_panel.h"
#include "shared/parts/desktop_page.h"
#include "shared/parts/family_setup_page.h"
#include "shared/parts/help_about_page.h"
#include "shared/parts/logon_page.h"
#include "shared/parts/search_page.h"
#include "shared/parts/settings_fields.h"
#include "shared/parts/user_fields_panel.h"
#include "shared/phone/agenda_view.h"
#include "shared/phone/call_log_view.h"
#include "shared/phone/users_view.h"

#include "webforms/basic_controls.h"
#include "webforms/form.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

#include <array>

namespace vandrel::pages {

// What the phone layout's families draw differently.
struct PhoneLayout {
    // The pages' heights (360 wide).
    int logonHeight = 510;
    int desktopHeight = 515;
    int helpHeight = 505;
    int aboutHeight = 491;
    // The about page names the maker under the version (Android phone).
    bool aboutMakerLine = false;
    // The Agenda, CallLog and Users pages' height: their list and details
    // fill it (the Android phone's views are 1270 high).
    int regionHeight = PhoneRegionForm::kHeight;
    // The CallLog's round buttons stand on the menu grid from the top, the
    // menu button first (Android phone); otherwise down the edges with the
    // menu button at the bottom right.
    bool callLogMenuFromTop = false;
    QString logonTitle = QStringLiteral("iPhone logon");
    // The settings page's marks of the three key pages: IWLabelDSS1 .. 3.
    QString keyPageLabel = QStringLiteral("IWLabelDSS");
    // The settings page's design state and save.
    SettingsBehaviour settings;
};

class PhoneLayoutLogon : public PhoneStyleForm, public LogonPage {
public:
    PhoneLayoutLogon(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                     const PhoneLayout& layout);

    void IWAppFormCreate() override { CreateLogon(IWLabelHeader); }
    void IWAppFormRender() override { RenderLogon(*this); }

    webforms::Button& TIWIPhoneButton1 = logonButton_;
    webforms::Image& TIWAdvImage1 = aboutPicture;
    webforms::Image& TIWAdvImage2 = helpPicture;
    webforms::Image& TIWAdvImage3 = exitPicture;
};

// Home menu, telephone display with busy lamps, phone choice, dial dialog
// and refresh timer.
class PhoneLayoutDesktop : public PhoneStyleForm, public DesktopPage {
public:
    PhoneLayoutDesktop(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                       const PhoneLayout& layout);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderDesktop(*this); }
};

// One phonebook's contact list with the menu of round buttons over it and
// the panels that take its place (left region), the contact's fields (right
// region), and the notice dialog. The contact actions attach their icons,
// popups and dialogs to the fields through details().setActions().
class PhoneLayoutAgenda : public PhoneRegionForm {
public:
    PhoneLayoutAgenda(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                      const PhoneLayout& layout);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    AgendaController& agenda() { return agenda_; }
    PhoneAgendaView& view() { return view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return actions_; }
    std::array<webforms::Button*, 10> menuButtons() { return TIWIButtonMenu.buttons(); }

    // Left region: the list, the menu over it, the panels in its place.
    webforms::Region IWRegionLeft;
    webforms::PhoneList TIWIPhoneList1;
    // TIWIButtonMenu0 .. TIWIButtonMenu9.
    RoundMenuButtons<10> TIWIButtonMenu{IWRegionLeft};
    webforms::ScrollRegion TIWIPhoneScrollRegion2;
    webforms::Region IWRegionFilter;
    webforms::Label IWLabelInfoCauta;
    webforms::Label IWLabelName;
    webforms::Edit IWFilterName;
    webforms::Label IWLabelCompany;
    webforms::Edit IWFilterCompany;
    webforms::Label IWLabelPhone;
    webforms::Edit IWFilterPhone;
    webforms::Button TIWFilterButton;
    webforms::Button TIWCancelButton3;
    webforms::Region IWRegionAdauga;
    webforms::Label IWLabelInfoAdd;
    webforms::CheckBox IWCheckBox1, IWCheckBox2, IWCheckBox3;
    webforms::Button TIWAddButton;
    webforms::Button TIWcancelButton2;
    webforms::Button TIWButtonDetalii2;
    webforms::Region IWRegionEditDel;
    webforms::Label IWLabelInfo;
    webforms::Label IWLabelInfoEx;
    webforms::Button TIWSaveDelButton;
    webforms::Button TIWCancelButton1;
    webforms::Button TIWButtonDetalii1;

    // Right region: the contact's fields.
    webforms::Region IWRegionRight;
    webforms::ScrollRegion TIWIPhoneScrollRegion1;
    webforms::Button TIWIPhoneButton1;
    webforms::GradientBar TIWGradient3;
    // IWLabel0 .. IWLabel19 and IWEdit0 .. IWEdit19.
    ContactFieldControls fields{TIWIPhoneScrollRegion1};

    // The notices of refused rights.
    webforms::MessageDialog TIWAdvMessageDialog2;

private:
    void layOut();
    void bindEvents();

    ContactDetails details_;
    ContactActionPanel actions_;
    PhoneAgendaView view_;
    AgendaController agenda_;
};

// The advanced filter's eight texts, the private columns and the phonebook
// to search; it opens the Agenda page with the filter in force.
class PhoneLayoutSearch : public PhoneStyleForm, public SearchPage {
public:
    PhoneLayoutSearch(webforms::Session& session, const QString& className, const FamilyPolicy& family);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderSearch(*this); }

    // Back to the desktop.
    webforms::Button TIWIPhoneButton3;
};

// The user's history lists with the round menu buttons (left region), the
// contact of an entry with its actions, the recall and back buttons (right
// region), and the clear confirmation. A family without FaceTime has no
// TIWIButtonMenu6.
class PhoneLayoutCallLog : public PhoneRegionForm {
public:
    PhoneLayoutCallLog(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                       const PhoneLayout& layout);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    CallLogController& callLog() { return callLog_; }
    PhoneCallLogView& view() { return view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return actions_; }
    std::array<webforms::Button*, 9> menuButtons() { return TIWIButtonMenu.buttons(); }

    webforms::Region IWRegionLeft;
    webforms::PhoneList TIWIPhoneList1;
    // TIWIButtonMenu0 .. TIWIButtonMenu8.
    RoundMenuButtons<9> TIWIButtonMenu;
    webforms::StaticMenu TIWIPhoneMenu1;

    webforms::Region IWRegionRight;
    webforms::ScrollRegion TIWIPhoneScrollRegion1;
    webforms::Button TIWIPhoneButton2;
    webforms::Button TIWIPhoneButton1;
    // IWLabel0 .. IWLabel19 and IWEdit0 .. IWEdit19.
    ContactFieldControls fields{TIWIPhoneScrollRegion1};

    // The clear confirmation; the action dialogs are the panel's.
    webforms::MessageDialog TIWAdvMessageDialog1;

private:
    void layOut(bool menuFromTop);
    void bindEvents();

    ContactDetails details_;
    ContactActionPanel actions_;
    PhoneCallLogView view_;
    CallLogController callLog_;
};

// The user's DSS keys, option switches, refresh, session and list numbers
// and call forwarding, with the menu Setup, Save, Close. The family's page
// shows its Setup page.
class PhoneLayoutSettings : public PhoneStyleForm, public SettingsFields {
public:
    PhoneLayoutSettings(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                        const PhoneLayout& layout);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    void TIWIPhoneMenu1ItemClick(int index);

    SettingsController& settings() { return settings_; }

    // The key columns' headings; the fields are SettingsFields'.
    webforms::Label IWLabel1, IWLabel2;
    webforms::StaticMenu TIWIPhoneMenu1;

protected:
    virtual void ShowSetup() = 0;

private:
    void layOut();

    const FamilyPolicy& family_;
    SettingsController settings_;
};

// The device setup's preferences for this browser and server port, without
// the dial pause, from the Settings page's menu and back to it.
class PhoneLayoutSetup : public PhoneStyleForm, public SetupPage {
public:
    PhoneLayoutSetup(webforms::Session& session, const QString& className, const FamilyPolicy& family);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateSetup(&IWLabelHeader); }
    void IWAppFormRender() override { RenderSetup(*this); }

    webforms::Button& TIWIPhoneButton1 = saveButton_;
    webforms::Button& TIWIPhoneButton2 = closeButton_;
};

// The list of users with the round menu buttons over it and the edit region
// of a prepared add, edit or delete (IWRegion1), the user's fields
// (IWRegion2), and the no-rights dialog.
class PhoneLayoutUsers : public PhoneRegionForm, public UserFieldsPanel {
public:
    PhoneLayoutUsers(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                     const PhoneLayout& layout);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    UsersController& users() { return users_; }
    PhoneUsersView& view() { return view_; }
    std::array<webforms::Button*, 8> menuButtons() { return TIWIButtonMenu.buttons(); }

    webforms::Region IWRegion1;
    webforms::PhoneList TIWIPhoneList1;
    // TIWIButtonMenu0 .. TIWIButtonMenu7.
    RoundMenuButtons<8> TIWIButtonMenu{IWRegion1};
    webforms::Region IWRegionEditDel;
    webforms::Button TIWIPhoneButton2;
    webforms::Label IWLabelInfo;
    webforms::Label IWLabelInfoEx;
    webforms::Button TIWSaveDelButton;
    webforms::Button TIWCancelButton2;

    // The user's fields (UserFieldsPanel) with the way back.
    webforms::ScrollRegion& IWRegion2 = fieldsRegion;
    webforms::Button TIWIPhoneButton1;

    webforms::MessageDialog TIWAdvMessageDialog1;

private:
    void layOut();
    void bindEvents();

    PhoneUsersView view_;
    UsersController users_;
};

// The four manuals, the desktop client's installer for a logged-on user,
// and the way back.
class PhoneLayoutHelp : public PhoneStyleForm, public HelpPage {
public:
    PhoneLayoutHelp(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                    const PhoneLayout& layout);

    void IWAppFormCreate() override { CreateHelp(); }
    void IWAppFormRender() override { RenderHelp(*this); }
};

// The product's name and version and the maker's links.
class PhoneLayoutAbout : public PhoneStyleForm, public AboutPage {
public:
    PhoneLayoutAbout(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                     const PhoneLayout& layout);

    void IWAppFormCreate() override { CreateAboutPage(); }
    void IWAppFormRender() override { RenderAboutPage(*this); }
};

}  // namespace vandrel::pages
