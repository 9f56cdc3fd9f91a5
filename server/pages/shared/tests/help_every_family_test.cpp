// Every family's Help page as one table: the client button of a server
// without the installer says so in the page's language.

#include "shared/tests/every_family_fixture.h"

#include "cookies.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

template <class Family>
class HelpOfEveryFamily : public EveryFamilyTest<Family> {
protected:
    HelpOfEveryFamily() : EveryFamilyTest<Family>(true) {}
};

TYPED_TEST_SUITE(HelpOfEveryFamily, EveryFamily);

}  // namespace

TYPED_TEST(HelpOfEveryFamily, AMissingInstallerIsToldInThePagesLanguage)
{
    this->addTheUser();
    const std::pair<const char*, const char*> languages[] = {
        {"0", "Programul de instalare al clientului desktop nu este pe acest server."},
        {"1", "The installer of the desktop client is not available on this server."}};
    for (const auto& [cookie, notice] : languages) {
        SCOPED_TRACE(cookie);
        this->setCookie(core::cookies::kLanguage, QLatin1String(cookie));
        this->logOn();
        this->desktopButton(10);
        this->browser.click(this->named(this->has(QStringLiteral("TIWIPhoneButton5")) ? QStringLiteral("TIWIPhoneButton5")
                                                                                    : QStringLiteral("IWButton5")));
        const wf::Form& help = *this->browser.currentForm();
        EXPECT_TRUE(help.renderPage().contains(QString::fromUtf8(notice)));
    }
}
