/*
 * Describes two sets of PNG pictures as data and turns them into files. build and buildDesktop
 * fill lists of Picture, each entry pairing a path and two sizes with a function that draws it, so
 * making a list paints nothing yet. catalog and desktopCatalog build their list on the first call
 * and hand out the same one afterwards. writeAll walks a list: render runs the stored function on
 * a blank image, and the result goes through toPalette into a PNG. The stored functions run after
 * their makers have returned, so they keep copies of any local values they use.
 */
#include "catalog.h"

#include "glyphs.h"
#include "painters.h"
#include "palette.h"

#include <QDir>
#include <QFileInfo>

namespace vandrel::iconset {

namespace {

using Paint = std::function<void(QPainter&, const QRectF&)>;
namespace g = glyph;

// Tile colours, one hue per meaning.
const QColor personalBook(0xEE, 0x8A, 0x1C);
// The book colours serve addNav and buildDesktop alike, so a change here recolours the web pages
// and the desktop ribbon together and a phonebook keeps its hue in both. commonBook is also the
// badge colour of the import action.
const QColor internalBook(0x2F, 0x7B, 0xD6);
const QColor commonBook(0x2E, 0xA4, 0x50);
const QColor searchTile(0x58, 0x77, 0xA2);
const QColor settingsTile(0x7A, 0x86, 0x96);
const QColor historyTile(0x5B, 0x5F, 0xC7);
const QColor usersTile(0x1E, 0x9F, 0xB3);
const QColor dialTile(0x2F, 0xB3, 0x48);
const QColor infoTile(0x38, 0x80, 0xDE);
const QColor helpTile(0x8A, 0x5C, 0xD1);
const QColor exitTile(0xDE, 0x44, 0x3A);
const QColor callTile(0x30, 0xBE, 0x4F);
const QColor smsTile(0x12, 0xA6, 0x9A);
const QColor mailTile(0x2C, 0x7B, 0xE5);
const QColor deskPhoneTile(0x4C, 0x6B, 0x99);
const QColor softPhoneTile(0x7E, 0x57, 0xC2);
const QColor videoTile(0x1F, 0x9A, 0x48);
const QColor skypeCloud(0x00, 0xA2, 0xE8);
const QColor contactAvatar(0x8C, 0x97, 0xA7);
const QColor userAvatar(0x4E, 0x6E, 0x9E);
// These last three colour the small marks for add, remove and save, but not only those: removeRed
// also fills the tile of agenda_delete_all.png and saveBlue the badge of agenda_export.png.
const QColor addGreen(0x2E, 0xB8, 0x4E);
const QColor removeRed(0xE5, 0x39, 0x35);
const QColor saveBlue(0x25, 0x74, 0xD9);

// Returns a painter for a glyph on a coloured tile; nothing is drawn until render calls it. share
// is handed on to paint::tile unchanged, and callers lower it for single glyphs such as the cross
// (0.5) or the stop square (0.44).
Paint tileOf(QColor base, QPainterPath glyph, qreal share = 0.62)
{
    // Captured by value because base and glyph are parameters that are gone when the painter runs.
    // The box shrinks by one pixel on each side, so a 64 x 64 picture gets a tile from (1, 1) to
    // (63, 63).
    return [=](QPainter& p, const QRectF& box) { paint::tile(p, box.adjusted(1, 1, -1, -1), base, glyph, share); };
}

// The counterpart of tileOf for glyphs without a tile. The inset of two pixels a side leaves a 24
// x 24 picture with a 20 x 20 box for its glyph.
Paint outlined(QPainterPath glyph)
{
    return [=](QPainter& p, const QRectF& box) { paint::outlinedGlyph(p, box.adjusted(2, 2, -2, -2), glyph); };
}

// A person with a mark at the lower right (add, edit, remove, save).
Paint personWith(std::function<void(QPainter&, const QRectF&)> mark)
{
    // mark is copied into the painter, since the caller passes a temporary lambda. It must draw
    // within the rectangle it receives, which is not clipped here.
    return [=](QPainter& p, const QRectF& box) {
        // Both parts are sized from the width alone, so the box is taken to be square.
        const qreal w = box.width();
        // For a 24 x 24 picture the person gets a box of 17.28 pixels at (1, 1), and the mark one
        // of 12 pixels at (12, 12). The two overlap, so the person has to be drawn first for the
        // mark to stay whole on top.
        paint::outlinedGlyph(p, QRectF(box.x() + 1, box.y() + 1, w * 0.72, w * 0.72), g::person());
        mark(p, QRectF(box.x() + w * 0.5, box.y() + w * 0.5, w * 0.5, w * 0.5));
    };
}

// Adds the navigation pictures, the same set for both folders, differing only in size. Mind the
// order of the two numbers: the displayed side comes first and the drawn side second, so (32, 64)
// means a 64 x 64 PNG shown at 32 x 32.
void addNav(std::vector<Picture>& out, const QString& folder, int shownSide, int side)
{
    const QSize shown(shownSide, shownSide), size(side, side);
    auto add = [&](const char* name, const char* shows, Paint paint) {
        // The values follow the field order of Picture, where size precedes shown; both are QSize,
        // so swapping them would still compile. opaque is left at its default, false. The folder
        // is simply put in front of the name and must bring its own slash: "Phone/" gives
        // "Phone/icon_search.png".
        out.push_back({folder + QLatin1String(name), size, shown, QString::fromUtf8(shows), std::move(paint)});
    };
    // The book is one path with the person cut out of it, so the emblem appears in whatever lies
    // behind the glyph and needs no colour of its own.
    add("icon_personal_agenda.png", "personal phonebook: book with one person",
        tileOf(personalBook, g::book(g::person())));
    add("icon_internal_agenda.png", "internal phonebook: book with a building",
        tileOf(internalBook, g::book(g::building())));
    add("icon_common_agenda.png", "common phonebook: book with two persons",
        tileOf(commonBook, g::book(g::twoPersons())));
    add("icon_search.png", "advanced filter: magnifier", tileOf(searchTile, g::magnifier(), 0.58));
    add("icon_settings.png", "options: gear", tileOf(settingsTile, g::gear(), 0.62));
    add("icon_call_log.png", "call log: clock running back", tileOf(historyTile, g::historyClock(), 0.62));
    add("icon_users.png", "users: two persons", tileOf(usersTile, g::twoPersons(), 0.64));
    add("icon_dial.png", "dial or hang up: keypad", tileOf(dialTile, g::keypad(), 0.58));
    add("icon_information.png", "about: letter i", tileOf(infoTile, g::letterI(), 0.56));
    add("icon_help.png", "help: question mark", tileOf(helpTile, g::questionMark(), 0.56));
    add("icon_close.png", "exit: cross", tileOf(exitTile, g::cross(), 0.5));
}

// Fills one device folder. phone decides the navigation sizes, the format of the display picture
// and whether the menu, back and next glyphs are added; the other entries are identical in both
// folders.
void addFolder(std::vector<Picture>& out, const QString& folder, bool phone)
{
    // Capturing by reference is fine for this helper because it is used up before addFolder
    // returns; the painters passed through it are the ones that must own their data. Here the
    // drawn size comes before the shown size, unlike in the parameters of addNav.
    auto add = [&](const char* name, QSize size, QSize shown, const char* shows, Paint paint) {
        out.push_back({folder + QLatin1String(name), size, shown, QString::fromUtf8(shows), std::move(paint)});
    };
    const QSize s24(24, 24), s32(32, 32), s64(64, 64);

    // Home menus and logon pictures: 32 x 32 on the phones, 72 x 72 on the tablets.
    if (phone)
        addNav(out, folder, 32, 64);
    else
        addNav(out, folder, 72, 144);

    // Desktop page: the display, the key-page and telephone selectors.
    if (phone)
        add("icon_display.png", QSize(480, 360), QSize(240, 180), "telephone display: silver frame, pale screen",
            [](QPainter& p, const QRectF& box) { paint::telephoneDisplay(p, box, 2); });
    else
        add("icon_display.png", QSize(1244, 484), QSize(622, 242), "telephone display: silver frame, pale screen",
            [](QPainter& p, const QRectF& box) { paint::telephoneDisplay(p, box, 2); });
    add("icon_DSS.png", s64, s32, "key-page selector: busy-lamp key with its green lamp",
        [](QPainter& p, const QRectF& box) { paint::lampKey(p, box); });

    // Telephones and contact actions: selectors, dialog texts, link labels,
    // action pictures, call-log entries and menus.
    add("icon_phone.png", s32, s32, "mobile phone call: handset", tileOf(callTile, g::handset(), 0.66));
    add("icon_CTI_phone.png", s32, s32, "desk telephone (CTI call)", tileOf(deskPhoneTile, g::deskPhone(), 0.66));
    add("icon_SIP_phone.png", s32, s32, "soft phone: headset", tileOf(softPhoneTile, g::headset(), 0.66));
    add("icon_SMS.png", s32, s32, "SMS: speech bubble", tileOf(smsTile, g::speechBubble(), 0.66));
    add("icon_mail.png", s32, s32, "e-mail: envelope", tileOf(mailTile, g::envelope(), 0.66));
    add("icon_facetime.png", s32, s32, "FaceTime call: video camera", tileOf(videoTile, g::videoCamera(), 0.66));
    // skypeCloud needs no capture, being a constant at namespace scope that outlives the painter.
    // The same holds for the avatar colours below.
    add("icon_skype.png", s32, s32, "Skype call: cloud badge with S", [](QPainter& p, const QRectF& box) {
        paint::letterCloud(p, box.adjusted(1, 1, -1, -1), skypeCloud, QStringLiteral("S"));
    });

    // List entries and dialog marks.
    add("icon_contact.png", s32, s32, "contact entry: grey portrait",
        [](QPainter& p, const QRectF& box) { paint::avatar(p, box, contactAvatar); });
    add("icon_user.png", s32, s32, "user entry: blue portrait",
        [](QPainter& p, const QRectF& box) { paint::avatar(p, box, userAvatar); });
    add("icon_error32.png", s32, s32, "error: red disc with a cross",
        [](QPainter& p, const QRectF& box) { paint::errorMark(p, box); });
    add("icon_warning.png", s32, s32, "warning: yellow triangle with !",
        [](QPainter& p, const QRectF& box) { paint::warningMark(p, box); });
    add("icon_about.png", QSize(96, 96), QSize(48, 48), "product icon: phonebook with a handset",
        [](QPainter& p, const QRectF& box) { paint::productIcon(p, box.adjusted(2, 2, -2, -2), false); });

    // List scroll buttons, 24 x 32 on every page.
    add("icon_up.png", QSize(48, 64), QSize(24, 32), "scroll the list up: arrow on a bar-coloured key",
        [](QPainter& p, const QRectF& box) { paint::scrollButton(p, box, g::arrowUp()); });
    add("icon_down.png", QSize(48, 64), QSize(24, 32), "scroll the list down: arrow on a bar-coloured key",
        [](QPainter& p, const QRectF& box) { paint::scrollButton(p, box, g::arrowDown()); });

    // Buttons and menu bars: white glyphs with a dark outline.
    auto sort = [](bool descending, QPainterPath subject) -> Paint {
        // The inner function copies descending and subject, which belong to this call of sort and
        // vanish with it. One helper thus serves four pictures: two subjects, each in two
        // directions.
        return [=](QPainter& p, const QRectF& box) {
            paint::sortGlyph(p, box.adjusted(1.5, 1.5, -1.5, -1.5), descending, subject);
        };
    };
    add("icon_agenda_asc.png", s24, s24, "sort names A to Z", sort(false, g::person()));
    add("icon_agenda_desc.png", s24, s24, "sort names Z to A", sort(true, g::person()));
    add("icon_company_asc.png", s24, s24, "sort companies A to Z", sort(false, g::building()));
    add("icon_company_desc.png", s24, s24, "sort companies Z to A", sort(true, g::building()));
    add("icon_contact_add.png", s24, s24, "add a contact: person with a green plus",
        personWith([](QPainter& p, const QRectF& r) {
            // In a 24 x 24 picture r is 12 wide and centred on (18, 18), so the radius is 5.5 and
            // the disc ends at 23.5. The half pixel keeps its smoothed edge inside the picture.
            paint::badge(p, r.center(), r.width() / 2 - 0.5, addGreen, g::plus());
        }));
    add("icon_contact_edit.png", s24, s24, "edit a contact: person with a pencil",
        personWith([](QPainter& p, const QRectF& r) {
            // The pencil has no disc behind it and gets a slightly larger box instead, reaching
            // one pixel further up and left: 13 x 13 pixels from (11, 11) in a 24 x 24 picture.
            paint::outlinedGlyph(p, r.adjusted(-1, -1, 0, 0), g::pencil(), QColor(0xFF, 0xB3, 0x00));
        }));
    add("icon_contact_delete.png", s24, s24, "delete a contact: person with a red minus",
        personWith([](QPainter& p, const QRectF& r) {
            paint::badge(p, r.center(), r.width() / 2 - 0.5, removeRed, g::minus());
        }));
    add("icon_contact_save.png", s24, s24, "save a contact (edit a user): person with a disk",
        personWith([](QPainter& p, const QRectF& r) {
            // Half a pixel is held back on the right and bottom, where the mark's box meets the
            // picture's edge.
            paint::outlinedGlyph(p, r.adjusted(0, 0, -0.5, -0.5), g::disk(), saveBlue, Qt::white);
        }));
    add("icon_setup.png", s24, s24, "device setup: wrench", outlined(g::wrench()));
    add("icon_save.png", s24, s24, "save: disk", outlined(g::disk()));
    add("icon_delete.png", s24, s24, "clear the list: waste bin", outlined(g::trashCan()));
    add("icon_close24.png", s24, s24, "close: cross", outlined(g::cross()));
    add("icon_search24.png", s24, s24, "search: magnifier", outlined(g::magnifier()));
    // These files exist under Phone/ only, so a tablet page must not name them.
    if (phone) {
        add("icon_menu.png", s24, s24, "show or hide the menu: three lines", outlined(g::menuLines()));
        add("icon_back.png", s24, s24, "previous window: arrow left", outlined(g::arrowLeft()));
        add("icon_next.png", s24, s24, "next window: arrow right", outlined(g::arrowRight()));
    }
}

// A window outline with its title bar, for the colour styles.
QPainterPath windowFrame()
{
    // Subtracting the pane leaves a ring of uneven width: 20 units at the top, which reads as the
    // title bar, 9 at the sides and 8 at the bottom. The hole lets the tile colour through as the
    // window's content.
    QPainterPath frame;
    frame.addRoundedRect(QRectF(8, 16, 84, 68), 8, 8);
    QPainterPath pane;
    pane.addRect(QRectF(17, 36, 66, 40));
    return frame.subtracted(pane);
}

// Builds the desktop list. Its paths have no folder part, so the files land directly in the folder
// given to writeAll. Apart from the first three, the entries share one format, 64 x 64 shown at 32
// x 32, which the local helper supplies.
std::vector<Picture> buildDesktop()
{
    std::vector<Picture> out;
    const QSize s64(64, 64), s32(32, 32);
    auto add = [&](const char* name, const char* shows, Paint paint) {
        out.push_back({QLatin1String(name), s64, s32, QString::fromUtf8(shows), std::move(paint)});
    };
    out.push_back({QStringLiteral("icon.png"), QSize(256, 256), QSize(48, 48),
                   QStringLiteral("program icon: phonebook with a handset"),
                   [](QPainter& p, const QRectF& box) { paint::productIcon(p, box.adjusted(4, 4, -4, -4), false); }});
    out.push_back({QStringLiteral("logo.png"), QSize(512, 512), QSize(256, 256),
                   QStringLiteral("main window and about picture: V in a blue disc over the name"),
                   [](QPainter& p, const QRectF& box) { paint::productLogo(p, box); }});
    // The trailing true sets opaque, so render drops the alpha channel. That suits a painter that
    // fills the whole box, as unpainted pixels would turn black.
    out.push_back({QStringLiteral("splash.png"), QSize(700, 380), QSize(350, 190),
                   QStringLiteral("start-up window: bar gradient with the program icon"),
                   [](QPainter& p, const QRectF& box) { paint::desktopSplash(p, box); }, true});

    add("action_logon.png", "log on: arrow into a door", tileOf(QColor(0x2E, 0xA4, 0x50), g::doorIn(), 0.64));
    add("action_logoff.png", "log off: arrow out of a door", tileOf(QColor(0xD9, 0x8A, 0x1C), g::doorOut(), 0.64));
    add("action_exit.png", "exit: cross", tileOf(exitTile, g::cross(), 0.5));
    add("action_personal.png", "personal phonebook", tileOf(personalBook, g::book(g::person())));
    add("action_internal.png", "internal phonebook", tileOf(internalBook, g::book(g::building())));
    add("action_common.png", "common phonebook", tileOf(commonBook, g::book(g::twoPersons())));
    add("action_temporary.png", "temporary phonebook: book with a clock",
        tileOf(QColor(0x8C, 0x6D, 0xB8), g::book(g::historyClock())));
    add("action_users.png", "phonebook users: two persons", tileOf(usersTile, g::twoPersons(), 0.64));
    add("action_options.png", "server options: gear", tileOf(settingsTile, g::gear(), 0.62));
    add("action_database.png", "database settings: cylinder", tileOf(QColor(0x4A, 0x6F, 0x9C), g::database(), 0.6));
    add("action_lines.png", "telephone lines: desk telephone", tileOf(deskPhoneTile, g::deskPhone(), 0.64));
    add("action_admins.png", "program administrators: person with a gear badge", [](QPainter& p, const QRectF& box) {
        paint::tile(p, box.adjusted(1, 1, -1, -1), QColor(0x5B, 0x6B, 0x85), g::person(), 0.6);
        // The badge is placed from its radius so that it ends one pixel inside the picture, level
        // with the tile's edge. At 64 pixels r is 12.8 and the centre lies at 50.2, which puts the
        // rim at 63. This relies on QRectF::right() being x plus width, unlike QRect::right().
        const qreal r = box.width() * 0.2;
        paint::badge(p, QPointF(box.right() - r - 1, box.bottom() - r - 1), r, settingsTile, g::gear());
    });
    add("action_texts.png", "interface texts: speech bubble", tileOf(smsTile, g::speechBubble(), 0.62));
    add("action_start.png", "start the service: play", tileOf(callTile, g::play(), 0.5));
    add("action_stop.png", "stop the service: stop", tileOf(exitTile, g::stopSquare(), 0.44));
    add("action_blue.png", "blue style: window", tileOf(QColor(0x63, 0xA0, 0xE4), windowFrame(), 0.6));
    add("action_gray.png", "gray style: window", tileOf(QColor(0x91, 0x91, 0x91), windowFrame(), 0.6));
    add("action_black.png", "black style: window", tileOf(QColor(0x40, 0x40, 0x40), windowFrame(), 0.6));
    add("action_help.png", "help: question mark", tileOf(helpTile, g::questionMark(), 0.56));
    add("action_about.png", "about: letter i", tileOf(infoTile, g::letterI(), 0.56));

    // The phonebook windows' ribbon: a contact tile with a badge for what
    // the action does to it.
    const QColor contactTile(0x3F, 0x7F, 0xC8);
    // The outer lambda sees contactTile by reference, but the inner one copies it together with
    // badge and mark. Changing the inner capture to a reference would leave the painters pointing
    // at locals of buildDesktop after it returns.
    auto contactAction = [&](QColor badge, QPainterPath mark) -> Paint {
        return [=](QPainter& p, const QRectF& box) {
            paint::tile(p, box.adjusted(1, 1, -1, -1), contactTile, g::person(), 0.6);
            // Slightly larger than the badge of action_admins.png: 13.44 pixels in a 64 x 64
            // picture. The tile and person are drawn first because the badge covers their lower
            // right corner.
            const qreal r = box.width() * 0.21;
            paint::badge(p, QPointF(box.right() - r - 1, box.bottom() - r - 1), r, badge, mark);
        };
    };
    add("agenda_add.png", "add a contact: person with a green plus", contactAction(addGreen, g::plus()));
    add("agenda_edit.png", "edit a contact: person with a pencil", contactAction(QColor(0xF2, 0xA1, 0x00), g::pencil()));
    add("agenda_delete.png", "delete a contact: person with a red minus", contactAction(removeRed, g::minus()));
    add("agenda_delete_all.png", "delete every contact: waste bin", tileOf(removeRed, g::trashCan(), 0.58));
    add("agenda_search.png", "search contacts: magnifier", tileOf(searchTile, g::magnifier(), 0.58));
    add("agenda_import.png", "import contacts: arrow into the phonebook", contactAction(commonBook, g::arrowDown()));
    add("agenda_export.png", "export contacts: arrow out of the phonebook", contactAction(saveBlue, g::arrowUp()));
    add("agenda_close.png", "close the window: arrow out of a door", tileOf(exitTile, g::doorOut(), 0.64));
    return out;
}

// Builds the web list: three pictures at the top level, then the same names once under Phone/ and
// once under Pad/. The prefix is what keeps the two sets from overwriting each other.
std::vector<Picture> build()
{
    std::vector<Picture> out;
    // Drawn on the full box without the inset used for icon.png, because an opaque picture has no
    // transparent margin to leave.
    out.push_back({QStringLiteral("icon_desktop.png"), QSize(114, 114), QSize(114, 114),
                   QStringLiteral("home-screen icon: phonebook with a handset"),
                   [](QPainter& p, const QRectF& box) { paint::productIcon(p, box, true); }, true});
    out.push_back({QStringLiteral("splash_desktop.png"), QSize(320, 460), QSize(320, 460),
                   QStringLiteral("start-up picture: product icon and name on the bar gradient"),
                   [](QPainter& p, const QRectF& box) { paint::splash(p, box); }, true});
    out.push_back({QStringLiteral("icon_trovel.png"), QSize(256, 256), QSize(128, 128),
                   QStringLiteral("product logo: V in a blue disc over the name"),
                   [](QPainter& p, const QRectF& box) { paint::productLogo(p, box); }});
    addFolder(out, QStringLiteral("Phone/"), true);
    addFolder(out, QStringLiteral("Pad/"), false);
    return out;
}

}  // namespace

// The local static is built once, even if several threads make the first call, and lives until the
// program ends. Callers may therefore keep the reference or pointers to its elements, as the
// contact sheet does.
const std::vector<Picture>& catalog()
{
    static const std::vector<Picture> pictures = build();
    return pictures;
}

const std::vector<Picture>& desktopCatalog()
{
    static const std::vector<Picture> pictures = buildDesktop();
    return pictures;
}

// Runs one picture's painter on an image of exactly picture.size, in pixels from (0, 0), so
// painters can work in whole and half pixels of the final PNG.
QImage render(const Picture& picture)
{
    // Premultiplied alpha is the format QPainter blends in most efficiently; the conversion at the
    // end turns it into one that keeps colour and alpha apart.
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this fill stray pixels would show
    // wherever the painter leaves the box bare.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    picture.paint(p, QRectF(QPointF(0, 0), QSizeF(picture.size)));
    // Painting is finished before the pixels are read for the conversion.
    p.end();
    return image.convertToFormat(picture.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

// Carries on after a failure, so one bad path does not stop the rest; an empty result means that
// every save succeeded. The entries returned are full paths including folder, not the short names
// in Picture::file.
QStringList writeAll(const QString& folder, const std::vector<Picture>& pictures)
{
    QStringList failed;
    const QDir root(folder);
    for (const Picture& picture : pictures) {
        const QString path = root.filePath(picture.file);
        // Creates the subfolder when it is missing, for example Phone for "Phone/icon_mail.png",
        // since saving does not create folders. The result is not checked here: if the folder
        // cannot be made, the save below fails and reports the path.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Quality 0 asks for the strongest compression; the pictures travel to phones.
        if (!toPalette(render(picture)).save(path, "PNG", 0))
            failed << path;
    }
    return failed;
}

}  // namespace vandrel::iconset
