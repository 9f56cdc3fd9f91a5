// Draws the pictures that the web pages name under /Files/.
//
//   iconset <folder>              write every picture under <folder>
//                                 (the repository's server/files)
//   iconset --desktop <folder>    write the desktop programs' pictures under
//                                 <folder> (the repository's desktop/admin/pictures)
//   iconset --sheet <file.png>    write a contact sheet of all pictures to look at
//
// Run it after changing a drawing and commit the PNGs with the change.

#include "catalog.h"
#include "contact_sheet.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);

    if (args.size() == 2 && args[0] == QLatin1String("--sheet")) {
        if (vandrel::iconset::contactSheet().save(args[1], "PNG"))
            return 0;
        err << "cannot write " << args[1] << "\n";
        return 1;
    }
    const bool desktop = args.size() == 2 && args[0] == QLatin1String("--desktop");
    if (!desktop && (args.size() != 1 || args[0].startsWith(QLatin1Char('-')))) {
        err << "usage: iconset <folder> | iconset --desktop <folder> | iconset --sheet <file.png>\n";
        return 2;
    }
    const QStringList failed = desktop ? vandrel::iconset::writeAll(args[1], vandrel::iconset::desktopCatalog())
                                       : vandrel::iconset::writeAll(args[0]);
    for (const QString& path : failed)
        err << "cannot write " << path << "\n";
    return failed.isEmpty() ? 0 : 1;
}
