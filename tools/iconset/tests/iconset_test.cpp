/*
 * Checks the committed PNG pictures against the code that draws them. The two catalogs give each
 * picture's file name, size and opacity; some tests load or list the files in two folders fixed at
 * build time, others call render and examine the pixels, and the last sets both side by side. The
 * tests share no changing state apart from the QGuiApplication made before the first of them, so
 * their order does not matter.
 */
#include "catalog.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>

using vandrel::iconset::catalog;
using vandrel::iconset::desktopCatalog;
using vandrel::iconset::Picture;
using vandrel::iconset::render;

namespace {

const QString filesDir = QStringLiteral(VANDREL_FILES_DIR);
const QString desktopDir = QStringLiteral(VANDREL_DESKTOP_PICTURES_DIR);

// Every picture with the folder it is committed in.
std::vector<std::pair<QString, const Picture*>> everyPicture()
{
    // The pointers refer to elements inside the catalogs, so both catalogs must stay alive and
    // unchanged while the result is used; a list returned by value would leave them dangling.
    std::vector<std::pair<QString, const Picture*>> all;
    for (const Picture& picture : catalog())
        all.emplace_back(filesDir, &picture);
    for (const Picture& picture : desktopCatalog())
        all.emplace_back(desktopDir, &picture);
    return all;
}

class Pictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Drawing text needs the font database of a GUI application.
        if (!QGuiApplication::instance()) {
            // QGuiApplication keeps references to argc and argv, so they have to live as long as
            // the application does, hence static.
            static int argc = 1;
            static char name[] = "iconset_tests";
            static char* argv[] = {name, nullptr};
            // Never deleted, so it serves all the tests of the run; the instance() check above
            // prevents a second one.
            static QGuiApplication* app = new QGuiApplication(argc, argv);
            (void)app;
        }
    }

};

qint64 sizeOnDisk(const QStringList& files)
{
    qint64 total = 0;
    // A missing file counts as 0 bytes here, so the budget test alone would not notice it;
    // EveryPictureIsInTheFolderAtItsSize does.
    for (const QString& file : files)
        total += QFileInfo(QDir(filesDir).filePath(file)).size();
    return total;
}

TEST_F(Pictures, EveryPictureIsInTheFolderAtItsSize)
{
    for (const auto& [dir, p] : everyPicture()) {
        const Picture& picture = *p;
        SCOPED_TRACE(picture.file.toStdString());
        QImage image;
        // A file that does not load ends the whole test, because the size and alpha of a null
        // image would mean nothing; the two checks below let the loop go on.
        ASSERT_TRUE(image.load(QDir(dir).filePath(picture.file), "PNG"));
        EXPECT_EQ(image.size(), picture.size);
        EXPECT_EQ(image.hasAlphaChannel(), !picture.opaque);
    }
}

TEST_F(Pictures, FolderHoldsNoStrayPicturesAndNoNamesDifferingOnlyInCase)
{
    // The server looks names up without regard to case, so two such files
    // would shadow each other.
    QSet<QString> named, seen;
    for (const Picture& picture : catalog()) {
        EXPECT_FALSE(named.contains(picture.file.toLower())) << picture.file.toStdString();
        named.insert(picture.file.toLower());
    }
    QDirIterator it(filesDir, {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(filesDir).relativeFilePath(it.next());
        // Both "A.png" and "a.png" pass this check, as their lower-case names are equal; only the
        // seen set below finds the second one.
        EXPECT_TRUE(named.contains(file.toLower())) << "not drawn by iconset: " << file.toStdString();
        EXPECT_FALSE(seen.contains(file.toLower())) << "case twin: " << file.toStdString();
        seen.insert(file.toLower());
    }
}

TEST_F(Pictures, DesktopFolderHoldsOnlyItsPictures)
{
    QSet<QString> named;
    for (const Picture& picture : desktopCatalog())
        named.insert(picture.file);
    // Without the Subdirectories flag only the top level is searched, and names are compared here
    // with their exact case.
    QDirIterator it(desktopDir, {QStringLiteral("*.png")}, QDir::Files);
    while (it.hasNext()) {
        const QString file = QFileInfo(it.next()).fileName();
        EXPECT_TRUE(named.contains(file)) << "not drawn by iconset: " << file.toStdString();
    }
}

TEST_F(Pictures, StayWithinTheDownloadBudget)
{
    QStringList all;
    for (const Picture& picture : catalog())
        all << picture.file;
    EXPECT_LT(sizeOnDisk(all), 300 * 1024);

    // The desktop pages carry the most pictures; with its markup and script a
    // page has to stay under 100 KB on a phone connection.
    for (const QString& folder : {QStringLiteral("Phone/"), QStringLiteral("Pad/")}) {
        QStringList page{QStringLiteral("icon_desktop.png")};
        for (const char* name :
             {"icon_personal_agenda.png", "icon_internal_agenda.png", "icon_common_agenda.png", "icon_search.png",
              "icon_settings.png", "icon_call_log.png", "icon_users.png", "icon_dial.png", "icon_information.png",
              "icon_help.png", "icon_close.png", "icon_display.png", "icon_DSS.png", "icon_CTI_phone.png",
              "icon_SIP_phone.png", "icon_phone.png", "icon_error32.png"})
            page << folder + QLatin1String(name);
        // The limit is 71680 bytes per folder, icon_desktop.png included, which leaves about 30 KB
        // of the page's 100 for the rest.
        EXPECT_LT(sizeOnDisk(page), 70 * 1024) << folder.toStdString();
    }
}

TEST_F(Pictures, DrawingsFillTheirShapeAndLeaveTheBackgroundClear)
{
    for (const auto& [dir, p] : everyPicture()) {
        const Picture& picture = *p;
        SCOPED_TRACE(picture.file.toStdString());
        const QImage image = render(picture);
        int opaque = 0, solid = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                opaque += qAlpha(image.pixel(x, y)) == 255;
                // Half-transparent edge pixels count as solid from alpha 128 up, so smoothed
                // outlines do not make a drawing look emptier than it is.
                solid += qAlpha(image.pixel(x, y)) >= 128;
            }
        const int area = image.width() * image.height();
        if (picture.opaque) {
            EXPECT_EQ(opaque, area);
            continue;
        }
        // A 32 by 32 picture has 1024 pixels, so more than 128 of them must be solid.
        EXPECT_GT(solid, area / 8) << "too little drawn";
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "corner not transparent";
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0) << "corner not transparent";
    }
}

TEST_F(Pictures, CommittedFilesMatchTheDrawings)
{
    // A drawing changed without running iconset leaves the old file behind.
    // Small differences are allowed for font rasterising on other machines.
    for (const auto& [dir, p] : everyPicture()) {
        const Picture& picture = *p;
        SCOPED_TRACE(picture.file.toStdString());
        QImage stored;
        ASSERT_TRUE(stored.load(QDir(dir).filePath(picture.file), "PNG"));
        const QImage drawn = render(picture);
        ASSERT_EQ(stored.size(), drawn.size());
        const QImage a = stored.convertToFormat(QImage::Format_ARGB32);
        qint64 difference = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = drawn.pixel(x, y);
                difference += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                              std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
            }
        // This is the mean difference per channel on the 0 to 255 scale: a 32 by 32 picture has
        // 4096 channel values, so its summed difference must stay below 4096.
        EXPECT_LT(double(difference) / (4.0 * a.width() * a.height()), 1.0);
    }
}

}  // namespace
