/*
 * Checks that secrets come back only under the key that protected them, and how the install file
 * is read. SecretBox::open works with a key file in the data folder, so a second opening can read
 * what the first one protected, while fromKey takes the key directly. A failure gives an empty
 * result, and the opening and loading calls also explain it in the error text.
 */
#include "install_config.h"
#include "secrets.h"
#include "test_support.h"

#include <QFile>

#include <sys/stat.h>

using namespace vandrel;

TEST(Secrets, RoundTripAndKeyFile)
{
    test::TempAppFolder folder;
    auto box = SecretBox::open(folder.dataFolder());
    ASSERT_TRUE(box);
    const QString stored = box->protect("sa-pässwörd");
    EXPECT_NE(stored, "sa-pässwörd");
    EXPECT_FALSE(stored.contains("sa-p"));
    EXPECT_EQ(box->unprotect(stored), QString("sa-pässwörd"));
    EXPECT_NE(box->protect("x"), box->protect("x")) << "each value gets its own nonce";
    EXPECT_EQ(box->protect(""), "");
    EXPECT_EQ(box->unprotect(""), QString(""));

    struct stat st {};
    const QByteArray keyPath = (folder.dataFolder() + "/" + SecretBox::kKeyFileName).toLocal8Bit();
    ASSERT_EQ(::stat(keyPath.constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions: the owner alone may read and
    // write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    // A second opening reads the same key.
    auto again = SecretBox::open(folder.dataFolder());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->unprotect(stored), QString("sa-pässwörd"));
}

TEST(Secrets, FailsClosed)
{
    const auto box = SecretBox::fromKey(QByteArray(32, 'a'));
    const auto other = SecretBox::fromKey(QByteArray(32, 'b'));
    const QString stored = box.protect("gateway");
    EXPECT_FALSE(other.unprotect(stored).has_value());
    EXPECT_EQ(other.unprotectOrEmpty(stored), "");

    QString tampered = stored;
    // The swap picks B where A already stands, so the text is sure to change.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(box.unprotect(tampered).has_value());
    EXPECT_FALSE(box.unprotect("gateway").has_value()) << "a clear value is not taken as protected";
    EXPECT_FALSE(box.unprotect("v1:!!!").has_value());
}

TEST(Secrets, DamagedKeyFileIsRefused)
{
    test::TempAppFolder folder;
    QFile f(folder.dataFolder() + "/" + SecretBox::kKeyFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Five bytes where a key has 32. A new key made in its place could not open values protected
    // before, so open must refuse.
    f.write("short");
    f.close();
    QString error;
    EXPECT_FALSE(SecretBox::open(folder.dataFolder(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(InstallConfig, ReadsTheFileAndRequiresTheKey)
{
    test::TempAppFolder folder;
    QFile f(folder.path("vandrel.conf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The value starts after the first =, so c=d stays whole. A # opens a comment at the start of
    // a line but is ordinary text inside a value, and blanks around names and values are dropped.
    f.write("# comment\nsettings-file-password = zurvaka#tr3xfolindra\n protocol-key=ABCDEFGHIJ012345 \n"
            "certificate-password = c=d\n");
    f.close();
    const auto c = InstallConfig::load(folder.appFolder());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->settingsFilePassword, "zurvaka#tr3xfolindra");
    EXPECT_EQ(c->protocolKey, "ABCDEFGHIJ012345");
    EXPECT_EQ(c->certificatePassword, "c=d");

    QFile g(folder.path("broken.conf"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // With no protocol-key in the file, the error must name the missing setting.
    g.write("settings-file-password = x\n");
    g.close();
    QString error;
    EXPECT_FALSE(InstallConfig::loadFile(folder.path("broken.conf"), &error));
    EXPECT_TRUE(error.contains("protocol-key"));
}
